import { describe, expect, it } from 'vitest';
import { imageTypeOf, readingSize, symbolLayout } from './qrDrawing';

describe('symbolLayout', () => {
  it.each([
    [21, 12, 348],
    [25, 10, 330],
    [177, 2, 370],
  ])('draws %i modules at %i px each on %i px', (size, pixelsPerModule, side) => {
    expect(symbolLayout(size)).toEqual({ pixelsPerModule, side });
  });
});

describe('readingSize', () => {
  it.each([
    [4000, 3000, 2000, 1500],
    [2000, 1500, 2000, 1500],
    [640, 480, 640, 480],
    [1500, 3001, 1000, 2000],
    [5000, 1, 2000, 1],
    [1, 9000, 1, 2000],
  ])('reads %i × %i at %i × %i', (width, height, readWidth, readHeight) => {
    expect(readingSize(width, height)).toEqual({ width: readWidth, height: readHeight });
  });
});

describe('imageTypeOf', () => {
  it.each([
    ['png', 'image/png'],
    ['jpg', 'image/jpeg'],
    ['jpeg', 'image/jpeg'],
    ['webp', 'image/webp'],
    ['gif', 'image/gif'],
    ['bmp', 'image/bmp'],
    ['svg', null],
    ['', null],
    ['constructor', null],
  ])('%s gives %s', (ext, type) => {
    expect(imageTypeOf(ext)).toBe(type);
  });
});
