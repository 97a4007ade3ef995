import { describe, expect, it } from 'vitest';
import {
  baseName,
  compressedName,
  imageTypeOfName,
  ocrSize,
  resizedName,
  savedPercent,
  saysNotInstalled,
  sizeText,
  withHeight,
  withWidth,
} from './imageRules';

describe('image panel rules', () => {
  it('writes sizes in B, KB and MB', () => {
    const cases: [number, string][] = [
      [0, '0 B'],
      [1023, '1023 B'],
      [1024, '1.0 KB'],
      [1048575, '1024.0 KB'],
      [1048576, '1.00 MB'],
      [5 * 1073741824, '5120.00 MB'],
    ];
    for (const [bytes, text] of cases) expect(sizeText(bytes)).toBe(text);
  });

  it('rounds the change to whole percent, negative when the result grew', () => {
    expect(savedPercent(250, 1000)).toBe(75);
    expect(savedPercent(1000, 1000)).toBe(0);
    expect(savedPercent(1500, 1000)).toBe(-50);
    expect(savedPercent(996, 1000)).toBe(0);
  });

  it('names results after the picked file without its last extension', () => {
    expect(compressedName('photo.final.png', 'jpeg')).toBe('photo.final_compressed.jpg');
    expect(compressedName('photo', 'webp')).toBe('photo_compressed.webp');
    expect(compressedName('.hidden', 'jpeg')).toBe('.hidden_compressed.jpg');
    expect(resizedName('照片.jpeg', 1080, 720)).toBe('照片_1080x720.png');
  });

  it('keeps sides whole and at least 1, following the ratio only with the lock on', () => {
    const size = { width: 800, height: 600 };
    const ratio = 800 / 600;
    expect(withWidth(size, '400', ratio, true)).toEqual({ width: 400, height: 300 });
    expect(withWidth(size, '0', ratio, true)).toEqual({ width: 1, height: 1 });
    expect(withWidth(size, 'abc', ratio, false)).toEqual({ width: 1, height: 600 });
    expect(withWidth(size, Math.min(1080, 800), ratio, true)).toEqual({ width: 800, height: 600 });
    expect(withHeight(size, '300', ratio, true)).toEqual({ width: 400, height: 300 });
    expect(withHeight(size, '300', ratio, false)).toEqual({ width: 800, height: 300 });
    expect(withWidth({ width: 10, height: 1000 }, '5', 10 / 1000, true)).toEqual({ width: 5, height: 500 });
  });

  it('shrinks images for recognition to 4000 px on the longer side, never enlarging', () => {
    expect(ocrSize(8000, 2000)).toEqual({ width: 4000, height: 1000 });
    expect(ocrSize(100, 100)).toEqual({ width: 100, height: 100 });
    expect(ocrSize(2000, 9000)).toEqual({ width: 889, height: 4000 });
    expect(ocrSize(40000, 1)).toEqual({ width: 4000, height: 1 });
  });

  it('types a handed-off image by its extension', () => {
    expect(imageTypeOfName('a.ICO')).toBe('image/x-icon');
    expect(imageTypeOfName('a.jpeg')).toBe('image/jpeg');
    expect(imageTypeOfName('a.tiff')).toBeUndefined();
    expect(baseName('C:\\pics\\a.png')).toBe('a.png');
    expect(baseName('/home/u/b.gif')).toBe('b.gif');
  });

  it('recognises the missing-language failures in either language', () => {
    expect(saysNotInstalled('系统没有装「ja-JP」的识别语言包')).toBe(true);
    expect(saysNotInstalled('The "ja-JP" OCR language pack is NOT INSTALLED')).toBe(true);
    expect(saysNotInstalled('Recognition failed: out of memory')).toBe(false);
  });
});
