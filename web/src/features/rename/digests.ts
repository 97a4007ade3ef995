// The file-hash panel's four digests, each fed a file's bytes piece by piece.
import { BlockDigest, type DigestAlgorithm, type StreamDigest } from './blockDigest';
import { md5 } from './md5';
import { sha1 } from './sha1';
import { sha256, sha512 } from './sha2';

export type { StreamDigest } from './blockDigest';

export type DigestName = 'MD5' | 'SHA-1' | 'SHA-256' | 'SHA-512';

const algorithms: Record<DigestName, DigestAlgorithm> = { MD5: md5, 'SHA-1': sha1, 'SHA-256': sha256, 'SHA-512': sha512 };

export function createDigest(name: DigestName): StreamDigest {
  return new BlockDigest(algorithms[name]);
}

/** The digest of `bytes` given whole, as lower-case hexadecimal. */
export function digestHex(name: DigestName, bytes: Uint8Array): string {
  const digest = createDigest(name);
  digest.update(bytes);
  return digest.hex();
}
