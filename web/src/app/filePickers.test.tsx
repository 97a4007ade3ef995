import { Blob as NodeBlob } from 'node:buffer';
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang, startLang, type Lang } from '../host/lang';
import { installFakeBridge, removeFakeBridge } from '../testing/fakeBridge';
import { InProcessDigestWorker } from '../testing/inProcessDigestWorker';
import { imagesOfSize } from '../testing/loadedImage';
import { cleanup, render, textOf } from '../testing/render';
import { waitUntil } from '../testing/waitUntil';
import { panelLoaders } from './registry';

// The panels that read a chosen file in the page show the kit's file chooser: the panel's own
// label on a button in the UI's language, and the chosen file's name beside it.

beforeEach(() => {
  localStorage.clear();
  installFakeBridge().answer('set_lang', null);
  startLang();
  vi.stubGlobal('Image', imagesOfSize(40, 30));
  // The file-hash panel's workers run in this thread: the test environment starts no workers.
  vi.stubGlobal('Worker', InProcessDigestWorker);
  URL.createObjectURL = () => 'blob:picked';
  URL.revokeObjectURL = () => undefined;
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.unstubAllGlobals();
});

function choose(root: HTMLElement, files: File[]): void {
  const input = root.querySelector('input[type="file"]') as HTMLInputElement;
  Object.defineProperty(input, 'files', { configurable: true, value: files });
  act(() => {
    input.dispatchEvent(new Event('change', { bubbles: true }));
  });
}

/** A chosen file whose bytes the page can read whole or by slices (jsdom's Blob cannot). */
function image(name: string): File {
  const bytes = new Uint8Array(10);
  const file = new File([bytes], name, { type: 'image/png' });
  Object.defineProperty(file, 'arrayBuffer', { value: () => Promise.resolve(bytes.slice().buffer) });
  Object.defineProperty(file, 'slice', { value: (start: number, end: number) => new NodeBlob([bytes]).slice(start, end) });
  return file;
}

const always = () => true;

describe.each<[keyof typeof panelLoaders, Record<Lang, string>, File[], string, (root: HTMLElement) => boolean]>([
  ['image-compress', { zh: '选择图片', en: 'Choose an image' }, [image('猫.png')], '猫.png', always],
  ['image-resize', { zh: '选择图片', en: 'Choose an image' }, [image('wide photo.jpg')], 'wide photo.jpg', always],
  ['ocr', { zh: '选择图片', en: 'Choose an image' }, [image('scan.png')], 'scan.png', always],
  [
    'file-hash',
    { zh: '选择文件（可多选）', en: 'Choose files (multiple allowed)' },
    [image('a.bin'), image('b.txt')],
    'a.bin, b.txt',
    // Digested in the page, each file below the chooser.
    (root) => root.querySelectorAll('.hash-file').length === 2,
  ],
])('the %s panel', (id, labels, files, status, done) => {
  it.each<Lang>(['zh', 'en'])('labels its chooser in %s and names the chosen file beside it', async (lang) => {
    setLang(lang);
    const Panel = await panelLoaders[id]();
    const { container } = render(<Panel />);
    expect(container.querySelectorAll('.file-pick')).toHaveLength(1);
    expect(textOf(container.querySelector('.file-pick-btn'))).toBe(labels[lang]);
    expect(container.querySelector('.file-pick-status')).toBeNull();
    expect(container.querySelector<HTMLInputElement>('input[type="file"]')?.hidden).toBe(true);

    choose(container, files);
    await waitUntil(() => textOf(container.querySelector('.file-pick-status')) === status, `"${status}" beside the button`);
    await waitUntil(() => done(container), 'the panel to take the files');
  });
});
