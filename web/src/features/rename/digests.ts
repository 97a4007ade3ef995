// The file-hash panel's four digests, each fed a file's bytes piece by piece.
import type { StreamDigest } from './blockDigest';
import { Md5 } from './md5';
import { Sha1 } from './sha1';
import { Sha256 } from './sha256';
import { Sha512 } from './sha512';

export type { StreamDigest } from './blockDigest';

export type DigestName = 'MD5' | 'SHA-1' | 'SHA-256' | 'SHA-512';

export function createDigest(name: DigestName): StreamDigest {
  switch (name) {
    case 'MD5':
      return new Md5();
    case 'SHA-1':
      return new Sha1();
    case 'SHA-256':
      return new Sha256();
    case 'SHA-512':
      return new Sha512();
  }
}

/** The digest of `bytes` given whole, as lower-case hexadecimal. */
export function digestHex(name: DigestName, bytes: Uint8Array): string {
  const digest = createDigest(name);
  digest.update(bytes);
  return digest.hex();
}
