import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { failedCommand } from '../../../host/bridge';
import { setLang, startLang } from '../../../host/lang';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../../testing/fakeBridge';
import { cleanup, click, render, settle, textOf } from '../../../testing/render';
import { FileRing, type FileRingProps } from './FileRing';
import type { Imaging } from './imaging';
import type { ConversionFormats, FileRingServices } from './services';

let bridge: FakeBridge;

beforeEach(() => {
  bridge = installFakeBridge().answer('set_lang', null);
  startLang();
  setLang('en');
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
});

interface Probe {
  name: string;
  size: number;
  ext: string;
  is_text: boolean;
}

const probes: Record<string, Probe> = {
  '/home/me/photo.png': { name: 'photo.png', size: 2048, ext: 'png', is_text: false },
  '/home/me/notes.txt': { name: 'notes.txt', size: 12, ext: 'txt', is_text: true },
  '/home/me/blob.bin': { name: 'blob.bin', size: 5, ext: 'bin', is_text: false },
};

function answerProbes(): void {
  bridge.respond('fileops_probe', (args) => {
    const probe = probes[String(args.path)];
    if (!probe) return failedCommand('Error: Failed to read file info: No such file or directory');
    return probe;
  });
}

function services(formats?: Promise<ConversionFormats>): FileRingServices {
  return {
    decodeQr: () => null,
    fetchFormats: () => formats ?? Promise.reject(new Error('offline')),
    targetsFor: (given, ext) => (given && Object.prototype.hasOwnProperty.call(given.pairs, ext) ? given.pairs[ext] : []),
    runConversion: () => Promise.reject(new Error('offline')),
  };
}

const noImaging: Imaging = { draw: () => Promise.reject(new Error('no canvas here')) };

function props(overrides: Partial<FileRingProps> = {}): FileRingProps {
  return {
    path: '/home/me/photo.png',
    category: '图片处理',
    dropCat: null,
    ignored: 0,
    onCategory: vi.fn(),
    onOpenPanel: vi.fn(),
    onClose: vi.fn(),
    onBusy: vi.fn(),
    services: services(),
    imaging: noImaging,
    ...overrides,
  };
}

const centre = (root: HTMLElement) => textOf(root.querySelector('.zmr-center'));
const innerOps = (root: HTMLElement) => Array.from(root.querySelectorAll('.zmr-seg.inner'), (seg) => seg.getAttribute('data-op'));
const opSector = (root: HTMLElement, id: string) => root.querySelector(`.zmr-seg.inner[data-op="${id}"]`);
const button = (root: HTMLElement, name: string) => Array.from(root.querySelectorAll('button')).find((b) => textOf(b) === name) ?? null;

function hover(element: Element | null, on: boolean): void {
  if (!element) throw new Error('nothing to hover');
  act(() => {
    element.dispatchEvent(new MouseEvent(on ? 'mouseover' : 'mouseout', { bubbles: true, relatedTarget: on ? null : document.body }));
  });
}

describe('FileRing', () => {
  it('shows the loading text, then the file with its size, kind and the operations of the category', async () => {
    answerProbes();
    const { container } = render(<FileRing {...props()} />);
    expect(centre(container)).toBe('Reading the file…');
    await settle();
    expect(bridge.callsOf('fileops_probe')).toEqual([{ path: '/home/me/photo.png' }]);
    expect(centre(container)).toBe('photo.png2.0 KB · imagePick an operation on the inner ring');
    expect(innerOps(container)).toEqual(['ocr', 'qr', 'compress', 'resize']);
    expect(container.querySelectorAll('.zmr-seg.outer')).toHaveLength(6);
    expect(container.querySelector('.zmr-seg.outer.on')?.getAttribute('data-category')).toBe('图片处理');
  });

  it('names the files it skipped and marks the drop category', async () => {
    answerProbes();
    const { container } = render(<FileRing {...props({ ignored: 2, dropCat: '文件处理' })} />);
    await settle();
    expect(textOf(container.querySelector('.zmr-sub.warn'))).toBe('Only the first file is handled — the other 2 were skipped');
    expect(container.querySelector('.zmr-seg.outer.drop')?.getAttribute('data-category')).toBe('文件处理');
  });

  it('offers every operation when the category has none, and goes back to the category', async () => {
    answerProbes();
    const { container } = render(<FileRing {...props({ path: '/home/me/notes.txt' })} />);
    await settle();
    expect(innerOps(container)).toEqual([]);
    expect(centre(container)).toBe('No tool in this category handles this fileTry another category, or see every operation that worksSee all available operations');
    click(button(container, 'See all available operations'));
    expect(centre(container)).toBe('All available operationsnotes.txtBack to categories');
    expect(innerOps(container)).toEqual(['count', 'dedupe', 'trim', 'upper', 'lower', 'replace', 'json', 'base64', 'url', 'hash', 'rename']);
    click(button(container, 'Back to categories'));
    expect(innerOps(container)).toEqual([]);
  });

  it('shows the failure with the backend message and a Close button when the probe fails', async () => {
    answerProbes();
    const onClose = vi.fn();
    const { container } = render(<FileRing {...props({ path: '/home/me/gone.txt', onClose })} />);
    await settle();
    expect(centre(container)).toBe('Cannot read this fileFailed to read file info: No such file or directoryClose');
    click(button(container, 'Close'));
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('describes a hovered operation by its kind and selects a hovered category', async () => {
    answerProbes();
    const onCategory = vi.fn();
    const { container } = render(<FileRing {...props({ onCategory })} />);
    await settle();
    hover(opSector(container, 'ocr'), true);
    expect(centre(container)).toBe('Image OCRRead the text in the image — copyableClick to run it right away');
    hover(opSector(container, 'ocr'), false);
    hover(opSector(container, 'resize'), true);
    expect(centre(container)).toContain('Click to open it in a panel');
    hover(opSector(container, 'resize'), false);
    expect(centre(container)).toContain('Pick an operation on the inner ring');
    hover(container.querySelector('.zmr-seg.outer[data-category="文件处理"]'), true);
    expect(onCategory).toHaveBeenCalledWith('文件处理');
  });

  it('hands a panel operation to its tool panel', async () => {
    answerProbes();
    const onOpenPanel = vi.fn();
    const { container } = render(<FileRing {...props({ path: '/home/me/notes.txt', category: '文字处理', onOpenPanel })} />);
    await settle();
    click(opSector(container, 'replace'));
    expect(onOpenPanel).toHaveBeenCalledWith('replace');
  });

  it('runs an instant operation busy, shows its card over the dimmed ring, and goes back or retries', async () => {
    answerProbes();
    let finish: (value: unknown) => void = () => undefined;
    bridge.respond('fileops_text', () => new Promise((resolve) => (finish = resolve)));
    const onBusy = vi.fn();
    const { container } = render(<FileRing {...props({ path: '/home/me/notes.txt', category: '文字处理', onBusy })} />);
    await settle();
    expect(onBusy).toHaveBeenLastCalledWith(false);
    click(opSector(container, 'upper'));
    await settle();
    expect(onBusy).toHaveBeenLastCalledWith(true);
    expect(container.querySelector('.zmr-progress')).not.toBeNull();
    expect(centre(container)).toBe('To UppercaseReading the content…');
    // Clicks meanwhile start nothing.
    click(opSector(container, 'lower'));
    act(() => finish({ output: 'HI', chars: 2, words: 1, lines: 1, before_lines: 1 }));
    await settle();
    await settle();
    expect(bridge.callsOf('fileops_text')).toEqual([{ path: '/home/me/notes.txt', op: 'upper' }]);
    expect(onBusy).toHaveBeenLastCalledWith(false);
    expect(container.querySelector('.zmr.dimmed')).not.toBeNull();
    expect(container.querySelector('.zmr-center')).toBeNull();
    expect(textOf(container.querySelector('.zmr-card-title'))).toBe('To Uppercase');
    expect(textOf(container.querySelector('.zmr-card-name'))).toBe('notes.txt');
    expect(textOf(container.querySelector('.zmr-card-sum'))).toBe('Converted to uppercase');
    expect(textOf(container.querySelector('.zmr-card-path'))).toBe('/home/me');
    click(button(container, 'Retry'));
    act(() => finish({ output: 'HI', chars: 2, words: 1, lines: 1, before_lines: 1 }));
    await settle();
    await settle();
    expect(bridge.callsOf('fileops_text')).toHaveLength(2);
    click(button(container, 'Back'));
    expect(container.querySelector('.zmr-card')).toBeNull();
    expect(container.querySelector('.zmr.dimmed')).toBeNull();
  });

  it('shows a failed operation as an error card, and Done leaves the ring', async () => {
    answerProbes();
    bridge.fail('fileops_hash', 'This is not a file');
    const onClose = vi.fn();
    const { container } = render(<FileRing {...props({ path: '/home/me/blob.bin', category: '文件处理', onClose })} />);
    await settle();
    click(opSector(container, 'hash'));
    await settle();
    expect(container.querySelector('.zmr-card.err')).not.toBeNull();
    expect(textOf(container.querySelector('.zmr-card-sum'))).toBe('This is not a file');
    click(button(container, 'Done'));
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('offers conversion once the service lists the extension, and opens the conversion ring busy', async () => {
    answerProbes();
    bridge.answer('file_info', { name: 'photo.png', size: 2048 });
    let listFormats: (formats: ConversionFormats) => void = () => undefined;
    const formats = new Promise<ConversionFormats>((resolve) => (listFormats = resolve));
    const onBusy = vi.fn();
    const { container } = render(<FileRing {...props({ category: '文件处理', services: services(formats), onBusy })} />);
    await settle();
    expect(innerOps(container)).toEqual(['hash', 'rename']);
    act(() => listFormats({ pairs: { png: ['jpg', 'webp'] } }));
    await settle();
    expect(innerOps(container)).toEqual(['hash', 'rename', 'convert']);
    click(opSector(container, 'convert'));
    await settle();
    expect(onBusy).toHaveBeenLastCalledWith(true);
    expect(Array.from(container.querySelectorAll('.zmr-format'), textOf)).toEqual(['JPG', 'WEBP']);
    click(button(container, 'Back to operations'));
    expect(onBusy).toHaveBeenLastCalledWith(false);
    expect(innerOps(container)).toEqual(['hash', 'rename', 'convert']);
  });

  it('starts afresh for a new path and ignores the answer for the old one', async () => {
    const answers: Record<string, (probe: Probe) => void> = {};
    bridge.respond('fileops_probe', (args) => new Promise((resolve) => (answers[String(args.path)] = resolve)));
    const given = props({ category: '文字处理' });
    const { container, rerender } = render(<FileRing {...given} />);
    await settle();
    rerender(<FileRing {...given} path="/home/me/notes.txt" />);
    await settle();
    act(() => answers['/home/me/photo.png'](probes['/home/me/photo.png']));
    await settle();
    expect(centre(container)).toBe('Reading the file…');
    act(() => answers['/home/me/notes.txt'](probes['/home/me/notes.txt']));
    await settle();
    expect(centre(container)).toContain('notes.txt');
    expect(innerOps(container)).toEqual(['count', 'dedupe', 'trim', 'upper', 'lower', 'replace']);
  });
});
