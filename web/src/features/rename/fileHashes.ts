// The file-hash panel's checksums of one file, within their size limits.

import { md5Hex } from './md5';

/** MD5 is computed up to 256 MiB: it copies the file once more into its padded buffer. */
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

function hex(digest: ArrayBuffer): string {
  return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

async function digestHex(algorithm: 'SHA-1' | 'SHA-256' | 'SHA-512', bytes: Uint8Array<ArrayBuffer>): Promise<string> {
  return hex(await crypto.subtle.digest(algorithm, bytes));
}

/** Which checksums beside SHA-256 a file of `size` bytes gets. */
export function extrasFor(size: number): { md5: boolean; sha1AndSha512: boolean } {
  return { md5: size <= md5Limit, sha1AndSha512: size <= shaExtraLimit };
}

/** The checksums of one file's bytes: SHA-256, then MD5 and SHA-1 / SHA-512 where the size allows. */
export async function hashBytes(name: string, bytes: Uint8Array<ArrayBuffer>): Promise<FileHashes> {
  const size = bytes.length;
  const extras = extrasFor(size);
  const hashes: FileHashes = { name, size, sha256: await digestHex('SHA-256', bytes) };
  if (extras.md5) hashes.md5 = md5Hex(bytes);
  if (extras.sha1AndSha512) {
    hashes.sha1 = await digestHex('SHA-1', bytes);
    hashes.sha512 = await digestHex('SHA-512', bytes);
  }
  return hashes;
}

/** Reads each file whole, one after another; the first file that cannot be read rejects. */
export async function hashFiles(files: readonly File[]): Promise<FileHashes[]> {
  const results: FileHashes[] = [];
  for (const file of files) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    results.push(await hashBytes(file.name, bytes));
  }
  return results;
}
