import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang, startLang } from '../../host/lang';
import { failedCommand, type CommandArgs } from '../../host/bridge';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../testing/fakeBridge';
import { imagesOfSize } from '../../testing/loadedImage';
import { cleanup, click, render, settle, textOf } from '../../testing/render';
import { OcrPanel } from './OcrPanel';
import { ocrFailureText, OcrPanelFailure, type OcrResult } from './ocrImage';

let bridge: FakeBridge;
const recognize = vi.fn<(url: string, language: string | null) => Promise<OcrResult>>();
const drawn: { width: number; height: number; fill: string }[] = [];

// The page's image decoding and canvas, as far as the panel uses them: every image is 8000 x 2000.
const LoadedImage = imagesOfSize(8000, 2000);

beforeEach(() => {
  localStorage.clear();
  bridge = installFakeBridge().answer('set_lang', null);
  bridge.respond('ocr_image', (args: CommandArgs) => {
    if (typeof args.pngBase64 !== 'string' || args.pngBase64.startsWith('data:')) return failedCommand('bad pngBase64');
    return recognize('blob:picked', args.language as string | null);
  });
  startLang();
  setLang('en');
  vi.stubGlobal('Image', LoadedImage);
  URL.createObjectURL = () => 'blob:picked';
  URL.revokeObjectURL = () => undefined;
  drawn.length = 0;
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(function (this: HTMLCanvasElement) {
    const context = {
      fillStyle: '',
      fillRect: () => drawn.push({ width: this.width, height: this.height, fill: context.fillStyle }),
      drawImage: () => undefined,
    };
    return context as unknown as CanvasRenderingContext2D;
  });
  vi.spyOn(HTMLCanvasElement.prototype, 'toDataURL').mockReturnValue('data:image/png;base64,iVBORw==');
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
  recognize.mockReset();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const buttonNamed = (root: HTMLElement, name: string) =>
  Array.from(root.querySelectorAll('button')).find((button) => textOf(button) === name) ?? null;
const errorNotice = (root: HTMLElement) => textOf(root.querySelector('.notice.is-error'));
const resultLabel = (root: HTMLElement) => textOf(root.querySelector('textarea')?.closest('.field')?.querySelector('.field-label') ?? null);

function pickImage(root: HTMLElement, name = 'scan.png') {
  const input = root.querySelector('input[type=file]') as HTMLInputElement;
  Object.defineProperty(input, 'files', { configurable: true, value: [new File([new Uint8Array([1])], name, { type: 'image/png' })] });
  act(() => {
    input.dispatchEvent(new Event('change', { bubbles: true }));
  });
}

async function press(root: HTMLElement, name: string) {
  click(buttonNamed(root, name));
  await flush();
}

async function flush() {
  for (let turn = 0; turn < 5; turn += 1) {
    await settle();
    await act(async () => {
      await new Promise((resolve) => setTimeout(resolve, 0));
    });
  }
}

describe('the OCR panel', () => {
  it('recognises a picked image with the automatic choice and shows lines and language', async () => {
    const answer: OcrResult = { text: 'Hello\nworld', lines: ['Hello', 'world'], language: 'en-US' };
    recognize.mockResolvedValue(answer);
    const { container } = render(<OcrPanel />);
    expect(buttonNamed(container, 'Recognize text')?.hasAttribute('disabled')).toBe(true);
    expect(resultLabel(container)).toBe('Result');

    pickImage(container);
    expect(textOf(container.querySelector('.file-pick-status'))).toBe('scan.png');
    expect(container.querySelector('.ocr-preview img')?.getAttribute('alt')).toBe('scan.png');
    await press(container, 'Recognize text');
    expect(recognize).toHaveBeenCalledWith('blob:picked', null);
    // Drawn over white at 4000 px on the longer side, sent as the PNG's Base64 alone.
    expect(drawn).toEqual([{ width: 4000, height: 1000, fill: '#ffffff' }]);
    expect(bridge.callsOf('ocr_image')).toEqual([{ pngBase64: 'iVBORw==', language: null }]);
    expect(resultLabel(container)).toBe('Result (2 lines, en-US)');
    expect((container.querySelector('textarea') as HTMLTextAreaElement).value).toBe('Hello\nworld');

    recognize.mockResolvedValue({ text: '', lines: [], language: null });
    await press(container, 'Recognize text');
    expect(resultLabel(container)).toBe('Result (0 lines, system language)');
  });

  it('marks a chosen language whose pack is missing until the panel closes', async () => {
    recognize.mockImplementation((_url, language) =>
      language === 'ja-JP'
        ? failedCommand('The "ja-JP" OCR language pack is not installed')
        : Promise.resolve({ text: 'ok', lines: ['ok'], language }),
    );
    const { container } = render(<OcrPanel />);
    pickImage(container);
    await press(container, 'Japanese');
    await press(container, 'Recognize text');
    expect(errorNotice(container)).toBe('The "ja-JP" OCR language pack is not installed');
    expect(buttonNamed(container, 'Japanese (not installed)')).not.toBeNull();

    await press(container, 'English');
    await press(container, 'Recognize text');
    expect(errorNotice(container)).toBe('');
    expect(resultLabel(container)).toBe('Result (1 lines, en-US)');
    expect(buttonNamed(container, 'Japanese (not installed)')).not.toBeNull();
  });

  it('drops an answer or failure for an image that was replaced while it was read', async () => {
    const { container } = render(<OcrPanel />);
    const textArea = () => (container.querySelector('textarea') as HTMLTextAreaElement).value;
    for (const late of ['answer', 'failure'] as const) {
      let finish: (answer: OcrResult) => void = () => undefined;
      let fail: (reason: string) => void = () => undefined;
      recognize.mockImplementationOnce(
        () =>
          new Promise<OcrResult>((resolve, reject) => {
            finish = resolve;
            fail = reject;
          }),
      );
      pickImage(container, 'first.png');
      await press(container, 'Recognize text');
      expect(recognize).toHaveBeenCalled();
      pickImage(container, 'second.png');
      act(() => {
        if (late === 'answer') finish({ text: 'from the first image', lines: ['from the first image'], language: 'en-US' });
        else fail('the first image failed');
      });
      await flush();
      expect(textOf(container.querySelector('.file-pick-status'))).toBe('second.png');
      expect(container.querySelector('.ocr-preview img')?.getAttribute('alt')).toBe('second.png');
      expect(textArea()).toBe('');
      expect(resultLabel(container)).toBe('Result');
      expect(errorNotice(container)).toBe('');
      expect(buttonNamed(container, 'Recognize text')?.hasAttribute('disabled')).toBe(false);
    }
  });

  it('marks nothing when the automatic choice fails, and words page errors with "Error: "', async () => {
    recognize.mockRejectedValue('No OCR language pack is available. Install a Tesseract language package first (for example tesseract-ocr-eng)');
    const { container } = render(<OcrPanel />);
    pickImage(container);
    await press(container, 'Recognize text');
    expect(errorNotice(container)).toMatch(/^No OCR language pack is available/);
    expect(container.textContent).not.toContain('(not installed)');

    expect(ocrFailureText(new TypeError('boom'))).toBe('Error: boom');
    expect(ocrFailureText(new OcrPanelFailure('The browser gave no canvas context'))).toBe('The browser gave no canvas context');
  });
});
