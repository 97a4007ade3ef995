// The file-hash panel's checksums of the chosen files, within their size limits.
import type { DigestName } from './digests';
import { FileDigester, readerCountFor } from './fileDigests';
import { spawnDigestWorker } from './spawnDigestWorker';

/** MD5 is computed up to 256 MiB. */
export const md5Limit = 268435456;
/** SHA-1 and SHA-512 up to 64 MiB; SHA-256 always. */
export const shaExtraLimit = 67108864;

export interface FileHashes {
  name: string;
  size: number;
  sha256: string;
  md5?: string;
  sha1?: string;
  sha512?: string;
}

/** Which checksums beside SHA-256 a file of `size` bytes gets. */
export function extrasFor(size: number): { md5: boolean; sha1AndSha512: boolean } {
  return { md5: size <= md5Limit, sha1AndSha512: size <= shaExtraLimit };
}

/** Hashes the files one after another; the first file that cannot be read rejects. */
export async function hashFiles(files: readonly File[]): Promise<FileHashes[]> {
  const digester = new FileDigester(spawnDigestWorker, readerCountFor(navigator.hardwareConcurrency || 2));
  try {
    const results: FileHashes[] = [];
    for (const file of files) {
      const extras = extrasFor(file.size);
      const names: DigestName[] = ['SHA-256'];
      if (extras.md5) names.push('MD5');
      if (extras.sha1AndSha512) names.push('SHA-1', 'SHA-512');
      const hexes = await digester.digests(file, names);
      const of = (name: DigestName) => hexes[names.indexOf(name)];
      const hashes: FileHashes = { name: file.name, size: file.size, sha256: of('SHA-256') };
      if (extras.md5) hashes.md5 = of('MD5');
      if (extras.sha1AndSha512) {
        hashes.sha1 = of('SHA-1');
        hashes.sha512 = of('SHA-512');
      }
      results.push(hashes);
    }
    return results;
  } finally {
    digester.close();
  }
}
