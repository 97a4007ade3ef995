import { act, type ComponentType } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang, startLang } from '../../host/lang';
import { installFakeBridge, removeFakeBridge } from '../../testing/fakeBridge';
import { imagesOfSize } from '../../testing/loadedImage';
import { cleanup, click, render, settle } from '../../testing/render';
import { ImageCompressPanel } from './ImageCompressPanel';
import { ImageResizePanel } from './ImageResizePanel';

// The page's image decoding, as far as the panels use it: every image is 800 x 600 and loads
// on the next turn.
const LoadedImage = imagesOfSize(800, 600);

// Encodings the test finishes by hand, so a new image can be chosen while one runs.
const encodings: BlobCallback[] = [];
let urls = 0;

beforeEach(() => {
  localStorage.clear();
  installFakeBridge().answer('set_lang', null);
  startLang();
  setLang('en');
  vi.stubGlobal('Image', LoadedImage);
  urls = 0;
  URL.createObjectURL = () => `blob:${(urls += 1)}`;
  URL.revokeObjectURL = () => undefined;
  encodings.length = 0;
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(
    () => ({ fillRect: () => undefined, drawImage: () => undefined }) as unknown as CanvasRenderingContext2D,
  );
  vi.spyOn(HTMLCanvasElement.prototype, 'toBlob').mockImplementation((callback: BlobCallback) => {
    encodings.push(callback);
  });
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

async function flush() {
  for (let turn = 0; turn < 5; turn += 1) {
    await settle();
    await act(async () => {
      await new Promise((resolve) => setTimeout(resolve, 0));
    });
  }
}

async function pickImage(root: HTMLElement, name: string) {
  const input = root.querySelector('input[type=file]') as HTMLInputElement;
  Object.defineProperty(input, 'files', { configurable: true, value: [new File([new Uint8Array(5000)], name, { type: 'image/png' })] });
  act(() => {
    input.dispatchEvent(new Event('change', { bubbles: true }));
  });
  await flush();
}

const buttonNamed = (root: HTMLElement, name: string) =>
  Array.from(root.querySelectorAll('button')).find((button) => button.textContent === name) ?? null;

describe.each<[string, ComponentType, string]>([
  ['ImageCompressPanel', ImageCompressPanel, 'Compress'],
  ['ImageResizePanel', ImageResizePanel, 'Generate'],
])('%s', (_name, Panel, action) => {
  it('shows a result for the image it was made from, and drops one that ends after another image was chosen', async () => {
    const { container } = render(<Panel />);
    const download = () => container.querySelector<HTMLAnchorElement>('a.image-download');

    await pickImage(container, 'first.png');
    click(buttonNamed(container, action));
    await flush();
    act(() => encodings[0](new Blob([new Uint8Array(100)], { type: 'image/png' })));
    await flush();
    expect(download()?.getAttribute('download')).toMatch(/^first_/);

    click(buttonNamed(container, action));
    await flush();
    await pickImage(container, 'second.png');
    expect(download()).toBeNull();
    act(() => encodings[1](new Blob([new Uint8Array(100)], { type: 'image/png' })));
    await flush();
    expect(download()).toBeNull();
    expect(container.querySelectorAll('.image-compare img')).toHaveLength(1);
    expect(buttonNamed(container, action)?.hasAttribute('disabled')).toBe(false);
  });
});
