import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang, startLang } from '../../../host/lang';
import { FakeEngine, fakePicture, jpegSize, stubPictures } from '../../../testing/fakeEngine';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../../testing/fakeBridge';
import { newAttachmentId, pasteAttachments, pastedImages, pickAttachments, readPastedImage } from './attachments';

let bridge: FakeBridge;
let engine: FakeEngine;

beforeEach(() => {
  bridge = installFakeBridge().answer('set_lang', null);
  engine = new FakeEngine(bridge);
  startLang();
  setLang('zh');
  stubPictures();
});

afterEach(() => {
  removeFakeBridge();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

function pictures(...names: string[]): string[] {
  return names.map((name) => {
    const path = `/home/u/${name}`;
    if (/\.(png|jpe?g|webp|gif|bmp)$/i.test(name)) engine.putPicture(path, 2560, 1600);
    return path;
  });
}

function picturePaste(name: string, width = 800, height = 600): File {
  return new File([fakePicture(width, height)], name, { type: 'image/png' });
}

describe('picking images', () => {
  it.each([
    { case: 'five at once', held: 0, names: ['1.png', '2.jpg', '3.webp', '4.gif', '5.bmp'], added: ['1.png', '2.jpg', '3.webp', '4.gif'], error: '一次最多 4 张图' },
    { case: 'two with three held', held: 3, names: ['a.png', 'b.png'], added: ['a.png'], error: '一次最多 4 张图' },
    { case: 'one with four held', held: 4, names: ['a.png'], added: [], error: '一次最多 4 张图' },
    { case: 'images among other files', held: 0, names: ['notes.txt', 'Shot.PNG', 'a.pdf'], added: ['Shot.PNG'], error: undefined },
    { case: 'no image at all', held: 0, names: ['notes.txt', 'a.pdf'], added: [], error: '只能发图片（png / jpg / webp / gif / bmp）' },
    { case: 'no image with four held', held: 4, names: ['notes.txt'], added: [], error: '只能发图片（png / jpg / webp / gif / bmp）' },
    { case: 'a cancelled dialog', held: 0, names: [], added: [], error: undefined },
  ])('with $case', async ({ held, names, added, error }) => {
    bridge.answer('pick_files', pictures(...names));
    const outcome = await pickAttachments(held);
    expect(outcome.added.map((attachment) => attachment.name)).toEqual(added);
    expect(outcome.added.map((attachment) => jpegSize(attachment.url))).toEqual(added.map(() => '1280x800'));
    expect(outcome.error).toBe(error);
    expect(new Set(outcome.added.map((attachment) => attachment.id)).size).toBe(added.length);
  });

  it('skips an image that cannot be read, names it, and keeps the others', async () => {
    bridge.answer('pick_files', [...pictures('a.png'), '/home/u/gone.png', ...pictures('b.png')]);
    const outcome = await pickAttachments(0);
    expect(outcome.added.map((attachment) => attachment.name)).toEqual(['a.png', 'b.png']);
    expect(outcome.error).toBe('读不了 gone.png：读不到图片：No such file or directory');
  });

  it('reports a dialog that fails under the name of images', async () => {
    bridge.fail('pick_files', 'the dialog is already open');
    expect(await pickAttachments(0)).toEqual({ added: [], error: '读不了 图片：the dialog is already open' });
  });

  it('makes ids of the time in base 36 and five random characters', () => {
    const ids = Array.from({ length: 50 }, newAttachmentId);
    for (const id of ids) expect(id).toMatch(/^[0-9a-z]+-[0-9a-z]{5}$/);
    expect(new Set(ids).size).toBe(50);
  });
});

describe('pasting images', () => {
  it('takes the image files of a paste only', () => {
    const image = picturePaste('a.png');
    const text = new File(['hello'], 'a.txt', { type: 'text/plain' });
    const jpeg = new File([fakePicture(10, 10)], 'b.jpg', { type: 'image/jpeg' });
    expect(pastedImages([text, image, jpeg])).toEqual([image, jpeg]);
  });

  it.each([
    { case: 'a screenshot of 31,457,280 bytes', size: 31457280, reason: '30.0 MB > 24.0 MB' },
    { case: 'one byte over 24 MiB', size: 25165825, reason: '24.0 MB > 24.0 MB' },
    { case: 'an empty file', size: 0, reason: 'empty image' },
  ])('refuses $case', async ({ size, reason }) => {
    const file = new File([new Uint8Array(size)], 'big.png', { type: 'image/png' });
    await expect(readPastedImage(file)).rejects.toThrow(reason);
    const outcome = await pasteAttachments([file], 0);
    expect(outcome).toEqual({ added: [], error: `读不了 big.png：${reason}` });
  });

  it('scales a pasted image and names one without a name by its place', async () => {
    expect(jpegSize(await readPastedImage(picturePaste('big.png', 3000, 2000)))).toBe('1280x853');
    const outcome = await pasteAttachments([picturePaste('shot.png'), picturePaste(''), picturePaste(''), picturePaste(''), picturePaste('')], 1);
    expect(outcome.added.map((attachment) => [attachment.name, jpegSize(attachment.url)])).toEqual([
      ['shot.png', '800x600'],
      ['图片-2.png', '800x600'],
      ['图片-3.png', '800x600'],
    ]);
    expect(outcome.error).toBe('一次最多 4 张图');
  });
});
