import { describe, expect, it } from 'vitest';
import { binarize, otsuThreshold, toGrey } from './binarize';

function greyImage(width: number, height: number, level: (x: number, y: number) => number): Uint8Array {
  return Uint8Array.from({ length: width * height }, (_, i) => level(i % width, Math.floor(i / width)));
}

describe('toGrey', () => {
  const pixels = [255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 9, 255, 255, 255, 0, 12, 34, 56, 255];
  const expected = [76, 149, 28, 255, 29];

  it('weighs red, green and blue 77, 150 and 29 in 256 and ignores alpha', () => {
    expect(Array.from(toGrey(Uint8ClampedArray.from(pixels), 5, 1))).toEqual(expected);
  });

  it('reads unaligned and plain pixel arrays the same way', () => {
    const shifted = new Uint8Array(pixels.length + 1);
    shifted.set(pixels, 1);
    expect(Array.from(toGrey(shifted.subarray(1), 5, 1))).toEqual(expected);
    expect(Array.from(toGrey(pixels, 5, 1))).toEqual(expected);
  });
});

describe('otsuThreshold', () => {
  it.each<[string, number[], number]>([
    // Every level from 10 to 199 separates the classes equally well; the first wins.
    ['two levels', [...Array<number>(50).fill(10), ...Array<number>(50).fill(200)], 10],
    ['one level', Array<number>(100).fill(128), 0],
    ['a dark minority', [...Array<number>(10).fill(20), ...Array<number>(20).fill(30), ...Array<number>(70).fill(220)], 30],
  ])('%s', (_label, levels, threshold) => {
    expect(otsuThreshold(Uint8Array.from(levels))).toBe(threshold);
  });
});

describe('binarize', () => {
  // Dark squares of 4 × 4 pixels every 8 pixels, on a bright left half and a dimmer right half.
  const width = 64;
  const height = 32;
  const inSquare = (x: number, y: number) => x % 8 < 4 && y % 8 < 4;
  const grey = greyImage(width, height, (x, y) => (x < 32 ? (inSquare(x, y) ? 140 : 230) : inSquare(x, y) ? 40 : 160));

  it('follows uneven lighting with the local block means', () => {
    const binary = binarize(grey, width, height);
    const expected = greyImage(width, height, (x, y) => (inSquare(x, y) ? 1 : 0));
    expect(Array.from(binary)).toEqual(Array.from(expected));
    // One threshold for the whole image gets one of the halves wrong.
    const otsu = otsuThreshold(grey);
    expect(Array.from(grey, (level) => (level <= otsu ? 1 : 0))).not.toEqual(Array.from(expected));
  });

  it('falls back to the Otsu threshold when almost nothing comes out dark', () => {
    const noisy = greyImage(40, 40, (x, y) => 100 + ((x * 7 + y * 13) % 5));
    const otsu = otsuThreshold(noisy);
    expect(Array.from(binarize(noisy, 40, 40))).toEqual(Array.from(noisy, (level) => (level <= otsu ? 1 : 0)));
  });

  it('averages the smaller blocks at the right and bottom edges over their real pixels', () => {
    // 10 × 10: the edge blocks are 2 pixels wide or high. A dark edge column stays dark.
    const edge = greyImage(10, 10, (x) => (x === 9 ? 20 : 200));
    const binary = binarize(edge, 10, 10);
    expect(Array.from(binary)).toEqual(Array.from(edge, (level) => (level === 20 ? 1 : 0)));
  });
});
