import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fakePicture, jpegSize, stubPictures } from '../../../testing/fakeEngine';
import { baseName, formatImageSize, isImagePath, scaleImageToJpeg } from './images';
import { workPath } from './workFiles';

const pictureUrl = (width: number, height: number) => `data:image/png;base64,${btoa(fakePicture(width, height))}`;

beforeEach(() => stubPictures());
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe('scaleImageToJpeg', () => {
  it.each([
    [2560, 1441, '1280x721'],
    [1280, 720, '1280x720'],
    [300, 200, '300x200'],
    [5000, 1, '1280x1'],
  ])('makes %i x %i into a %s JPEG, never larger', async (width, height, size) => {
    expect(jpegSize(await scaleImageToJpeg(pictureUrl(width, height)))).toBe(size);
  });

  it('gives back an image that does not load, or a canvas that cannot draw or encode, unchanged', async () => {
    const broken = 'data:image/png;base64,AAAA';
    expect(await scaleImageToJpeg(broken)).toBe(broken);
    const fine = pictureUrl(10, 10);
    vi.spyOn(HTMLCanvasElement.prototype, 'toDataURL').mockReturnValue('data:,');
    expect(await scaleImageToJpeg(fine)).toBe(fine);
    vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null);
    expect(await scaleImageToJpeg(fine)).toBe(fine);
  });
});

describe('path and size helpers', () => {
  it.each([
    [0, '1 KB'],
    [1535, '1 KB'],
    [1536, '2 KB'],
    [1048575, '1024 KB'],
    [1048576, '1.0 MB'],
    [31457280, '30.0 MB'],
  ])('formatImageSize(%i) is %s', (bytes, text) => {
    expect(formatImageSize(bytes)).toBe(text);
  });

  it.each([
    ['/home/me/a.png', 'a.png'],
    ['C:\\shots\\b.jpg', 'b.jpg'],
    ['/home/me/', '/home/me/'],
    ['plain.gif', 'plain.gif'],
  ])('baseName(%s) is %s', (path, name) => {
    expect(baseName(path)).toBe(name);
  });

  it.each([
    ['a.PNG', true],
    ['a.jpeg', true],
    ['a.Bmp', true],
    ['a.png.txt', false],
    ['png', false],
  ])('isImagePath(%s) is %s', (path, image) => {
    expect(isImagePath(path)).toBe(image);
  });

  it.each([
    ['/data/vorl', '/data/vorl/x.png'],
    ['/data/vorl//', '/data/vorl/x.png'],
  ])('puts one "/" between %s and the name', (workdir, path) => {
    expect(workPath(workdir, 'x.png')).toBe(path);
  });
});
