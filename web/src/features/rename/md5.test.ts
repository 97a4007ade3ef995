import { execFileSync } from 'node:child_process';
import { describe, expect, it } from 'vitest';
import { digestHex } from './digests';

const md5Hex = (bytes: Uint8Array) => digestHex('MD5', bytes);

const utf8 = (text: string) => new TextEncoder().encode(text);

/** Bytes that every block length and padding edge meets: a counter mixed with a small LCG. */
function sample(length: number): Uint8Array {
  const bytes = new Uint8Array(length);
  let state = 12345;
  for (let i = 0; i < length; i += 1) {
    state = (state * 1103515245 + 12345) >>> 0;
    bytes[i] = (state >>> 16) ^ i;
  }
  return bytes;
}

describe('md5Hex', () => {
  it("answers RFC 1321's test suite", () => {
    const suite: [string, string][] = [
      ['', 'd41d8cd98f00b204e9800998ecf8427e'],
      ['a', '0cc175b9c0f1b6a831c399e269772661'],
      ['abc', '900150983cd24fb0d6963f7d28e17f72'],
      ['message digest', 'f96b697d7cb7938d525a2f31aaf161d0'],
      ['abcdefghijklmnopqrstuvwxyz', 'c3fcd3d76192e4007dfb496cca67e13b'],
      ['ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789', 'd174ab98d277d9f5a5611c2c9f419d9f'],
      ['1234567890'.repeat(8), '57edf4a22be3c955ac49da2e2107b67a'],
    ];
    for (const [text, digest] of suite) expect(md5Hex(utf8(text)), JSON.stringify(text)).toBe(digest);
  });

  it('agrees with md5sum across the padding edges and on a larger input', () => {
    const lengths = [1, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000, 1 << 20];
    for (const length of lengths) {
      const bytes = sample(length);
      const expected = execFileSync('md5sum', { input: bytes }).toString().slice(0, 32);
      expect(md5Hex(bytes), `${length} bytes`).toBe(expected);
    }
  });

  it('leaves its input as it was', () => {
    const bytes = utf8('abc');
    md5Hex(bytes);
    expect(Array.from(bytes)).toEqual([97, 98, 99]);
  });
});
