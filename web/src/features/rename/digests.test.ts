import { createHash } from 'node:crypto';
import { describe, expect, it } from 'vitest';
import { inputBytes, writePadding } from './blockDigest';
import { createDigest, digestHex, type DigestName } from './digests';

const names: [DigestName, string][] = [
  ['MD5', 'md5'],
  ['SHA-1', 'sha1'],
  ['SHA-256', 'sha256'],
  ['SHA-512', 'sha512'],
];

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

const reference = (algorithm: string, bytes: Uint8Array) => createHash(algorithm).update(bytes).digest('hex');

describe.each(names)('%s', (name, algorithm) => {
  it('answers the published vectors', () => {
    const utf8 = (text: string) => new TextEncoder().encode(text);
    const vectors: Record<DigestName, [string, string][]> = {
      MD5: [
        ['', 'd41d8cd98f00b204e9800998ecf8427e'],
        ['abc', '900150983cd24fb0d6963f7d28e17f72'],
      ],
      'SHA-1': [
        ['', 'da39a3ee5e6b4b0d3255bfef95601890afd80709'],
        ['abc', 'a9993e364706816aba3e25717850c26c9cd0d89d'],
      ],
      'SHA-256': [
        ['', 'e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855'],
        ['abc', 'ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad'],
      ],
      'SHA-512': [
        ['', 'cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e'],
        ['abc', 'ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f'],
      ],
    };
    for (const [text, digest] of vectors[name]) expect(digestHex(name, utf8(text)), JSON.stringify(text)).toBe(digest);
  });

  it('agrees with node:crypto on every length around the block and padding edges', () => {
    // One short of a block, a block, one over; where the length no longer fits beside the
    // 0x80 byte (55/56 for 64-byte blocks, 111/112 for 128-byte ones); several blocks.
    const lengths = [1, 3, 55, 56, 57, 63, 64, 65, 111, 112, 113, 119, 120, 127, 128, 129, 191, 192, 255, 256, 1000, 4099];
    for (const length of lengths) {
      const bytes = sample(length);
      expect(digestHex(name, bytes), `${length} bytes`).toBe(reference(algorithm, bytes));
    }
  });

  it('gives the same digest however the input is cut into pieces', () => {
    const bytes = sample(100_003);
    // Pieces ending inside blocks, a piece smaller than what completes a block, empty pieces,
    // pieces at odd offsets of one buffer and pieces of their own buffers.
    const cuts = [
      [1, 62, 2, 64, 0, 129, 3, 1000, 7],
      [63, 1, 127, 1, 65, 4096 + 5],
      [100_003],
      [13, 17, 19, 23, 29, 31, 37, 41, 43, 47],
    ];
    for (const pieces of cuts) {
      const digest = createDigest(name);
      let at = 0;
      for (let i = 0; at < bytes.length; i += 1) {
        const size = Math.min(pieces[i % pieces.length], bytes.length - at);
        const piece = i % 2 === 0 ? bytes.subarray(at, at + size) : bytes.slice(at, at + size);
        digest.update(piece);
        at += size;
      }
      expect(digest.hex(), `cut as ${pieces.join(',')}`).toBe(reference(algorithm, bytes));
    }
  });

  it('hashes input beyond what its memory takes at once, whole or in pieces across that edge', () => {
    const bytes = sample(2 * inputBytes + 129);
    const expected = reference(algorithm, bytes);
    for (const length of [inputBytes - 1, inputBytes, inputBytes + 1]) {
      expect(digestHex(name, bytes.subarray(0, length)), `${length} bytes`).toBe(reference(algorithm, bytes.subarray(0, length)));
    }
    expect(digestHex(name, bytes), 'given whole').toBe(expected);
    // A piece that fills the memory but for a partial block, then pieces that each cross its end.
    for (const pieces of [[inputBytes - 3, 5, inputBytes + 127], [999_999]]) {
      const digest = createDigest(name);
      for (let at = 0, i = 0; at < bytes.length; i += 1) {
        const size = Math.min(pieces[i % pieces.length], bytes.length - at);
        digest.update(bytes.subarray(at, (at += size)));
      }
      expect(digest.hex(), `cut as ${pieces.join(',')}`).toBe(expected);
    }
  });

  it('keeps the state of each digest apart from the others of its kind', () => {
    const [first, second] = [sample(300), sample(301).reverse()];
    const digests = [createDigest(name), createDigest(name)];
    for (let at = 0; at < 300; at += 100) {
      digests[0].update(first.subarray(at, at + 100));
      digests[1].update(second.subarray(at, at + 100));
    }
    digests[1].update(second.subarray(300));
    expect(digests.map((digest) => digest.hex())).toEqual([reference(algorithm, first), reference(algorithm, second)]);
  });

  it('leaves its input as it was', () => {
    const bytes = sample(200);
    const copy = bytes.slice();
    digestHex(name, bytes);
    expect(bytes).toEqual(copy);
  });
});

describe('the padding', () => {
  it('ends in the length in bits, also past 2^32 bits', () => {
    // 1 GiB + 5 bytes: 0x2_0000_0028 bits, beyond a 32-bit count.
    const length = 1073741824 + 5;
    const expected = 0x200000028;
    const cases: [number, number, boolean][] = [
      [64, 8, true],
      [64, 8, false],
      [128, 16, false],
    ];
    for (const [size, lengthSize, littleEndian] of cases) {
      const memory = new Uint8Array(3 * size).fill(0xee);
      expect(writePadding(memory, size, 5, length, size, lengthSize, littleEndian), `${size}-byte blocks`).toBe(1);
      const last = memory.subarray(size, 2 * size);
      const field = new DataView(last.buffer, last.byteOffset + size - lengthSize, lengthSize);
      const bits = littleEndian
        ? field.getUint32(0, true) + field.getUint32(4, true) * 4294967296
        : field.getUint32(lengthSize - 4) + field.getUint32(lengthSize - 8) * 4294967296;
      expect(bits, `${size}-byte blocks`).toBe(expected);
      expect(Array.from(last.subarray(0, 5)), 'the input before it').toEqual([0xee, 0xee, 0xee, 0xee, 0xee]);
      expect(last[5], 'the 0x80 after the input').toBe(0x80);
      expect(Array.from(last.subarray(6, size - 8)).every((byte) => byte === 0)).toBe(true);
      expect(memory[2 * size], 'past the padding').toBe(0xee);
    }
  });

  it('takes a second block when the length no longer fits beside the 0x80', () => {
    // Input bytes in the last block: the most that leave one block, and one more.
    const cases: [number, number, number, number][] = [
      [64, 8, 55, 1],
      [64, 8, 56, 2],
      [64, 8, 63, 2],
      [64, 8, 0, 1],
      [128, 16, 111, 1],
      [128, 16, 112, 2],
      [128, 16, 127, 2],
    ];
    for (const [size, lengthSize, filled, blocks] of cases) {
      const memory = new Uint8Array(2 * size).fill(0xee);
      expect(writePadding(memory, 0, filled, filled, size, lengthSize, false), `${filled} of ${size}`).toBe(blocks);
      expect(memory[filled]).toBe(0x80);
      expect(memory.subarray(filled + 1, blocks * size - 2).every((byte) => byte === 0), `${filled} of ${size}`).toBe(true);
      expect(new DataView(memory.buffer).getUint16(blocks * size - 2), `${filled} of ${size}`).toBe(filled * 8);
    }
  });
});
