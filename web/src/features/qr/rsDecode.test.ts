import { describe, expect, it } from 'vitest';
import { rsRemainder } from './gf256';
import { rsDecode } from './rsDecode';
import { seededRandom } from './testing/texts';

function codeword(dataLength: number, n: number, seed: number): { block: Uint8Array; data: Uint8Array } {
  const random = seededRandom(seed);
  const data = Uint8Array.from({ length: dataLength }, () => Math.floor(random() * 256));
  const block = new Uint8Array(dataLength + n);
  block.set(data);
  block.set(rsRemainder(data, n), dataLength);
  return { block, data };
}

/** The block with `count` distinct positions changed to other values. */
function corrupt(block: Uint8Array, count: number, seed: number): Uint8Array {
  const random = seededRandom(seed);
  const damaged = block.slice();
  const positions = new Set<number>();
  while (positions.size < count) positions.add(Math.floor(random() * block.length));
  for (const p of positions) damaged[p] ^= 1 + Math.floor(random() * 255);
  return damaged;
}

describe('rsDecode', () => {
  // Block shapes of QR symbols: (data codewords, error-correction codewords).
  const shapes: [number, number][] = [[19, 7], [16, 10], [9, 17], [13, 22], [15, 26], [117, 30], [118, 30], [24, 30]];

  it.each(shapes)('returns clean data of %i + %i unchanged', (dataLength, n) => {
    const { block, data } = codeword(dataLength, n, dataLength * n);
    expect(rsDecode(block, n)).toEqual(data);
  });

  it.each(shapes)('corrects 1 to n/2 errors in a block of %i + %i', (dataLength, n) => {
    const { block, data } = codeword(dataLength, n, dataLength + n);
    for (let errors = 1; errors <= Math.floor(n / 2); errors++) {
      for (let trial = 0; trial < 3; trial++) {
        expect(rsDecode(corrupt(block, errors, errors * 10 + trial), n), `${errors} errors`).toEqual(data);
      }
    }
  });

  it.each(shapes)('never returns the original data with more than n/2 errors in %i + %i', (dataLength, n) => {
    const { block, data } = codeword(dataLength, n, 3 * dataLength + n);
    let failures = 0;
    for (let trial = 0; trial < 10; trial++) {
      const result = rsDecode(corrupt(block, Math.floor(n / 2) + 1 + (trial % 3), trial), n);
      if (result === null) failures++;
      else expect(result).not.toEqual(data);
    }
    // A miscorrection into another valid block is possible but rare.
    expect(failures).toBeGreaterThanOrEqual(8);
  });

  it('corrects errors in the error-correction codewords and at both ends', () => {
    const { block, data } = codeword(20, 10, 5);
    const damaged = block.slice();
    damaged[0] ^= 0xff;
    damaged[29] ^= 0x01;
    damaged[25] ^= 0x80;
    expect(rsDecode(damaged, 10)).toEqual(data);
  });

  it.each<[string, number[], number]>([
    ['no error correction', [1, 2, 3], 0],
    ['as many error-correction codewords as codewords', [1, 2, 3], 3],
    ['more error-correction codewords than codewords', [1, 2], 3],
  ])('gives nothing for %s', (_label, block, n) => {
    expect(rsDecode(block, n)).toBeNull();
  });
});
