import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { failedCommand } from '../../host/bridge';
import { dragDropEventName } from '../../host/dragDrop';
import { setLang, startLang } from '../../host/lang';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../testing/fakeBridge';
import { cleanup, click, render, settle, textOf } from '../../testing/render';
import { setPendingFile, takePendingFile } from '../../tools/handoff';
import type { ExtractResult } from '../../host/commands';
import { UnzipPanel } from './UnzipPanel';

let bridge: FakeBridge;
/** The files the fake backend knows: path -> size. */
let sizes: Map<string, number>;

beforeEach(() => {
  localStorage.clear();
  bridge = installFakeBridge().answer('set_lang', null);
  startLang();
  setLang('en');
  sizes = new Map();
  bridge.respond('file_info', ({ path }) => {
    const size = sizes.get(String(path));
    if (size === undefined) return failedCommand('Failed to read file info: No such file or directory (os error 2)');
    return { name: String(path).split('/').pop(), size };
  });
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
  takePendingFile();
});

async function until<T>(check: () => T | null | undefined | false, what: string): Promise<T> {
  for (let turn = 0; turn < 200; turn++) {
    const value = check();
    if (value) return value;
    await act(async () => {
      await new Promise((resolve) => setTimeout(resolve, 0));
    });
  }
  throw new Error(`never saw ${what}`);
}

const dropZone = (root: HTMLElement) => root.querySelector('.drop-zone') as HTMLButtonElement;
const buttonNamed = (root: HTMLElement, name: string) =>
  Array.from(root.querySelectorAll('.actions button')).find((button) => textOf(button) === name) as HTMLButtonElement | undefined;
const notices = (root: HTMLElement) =>
  Array.from(root.querySelectorAll('.notice'), (notice) => `${notice.className.replace('notice is-', '')}: ${textOf(notice)}`);
const skippedLines = (root: HTMLElement) => Array.from(root.querySelectorAll('.unzip-skipped li'), textOf);

function result(change: Partial<ExtractResult> = {}): ExtractResult {
  return { dir: '/home/me/Downloads/photos', format: 'zip', files: 3, dirs: 1, bytes: 1536, skipped: [], ...change };
}

/** Renders the panel and chooses `path` through the open-file dialog. */
async function pickedPanel(path: string, size = 2048) {
  sizes.set(path, size);
  bridge.answer('pick_files', [path]);
  const rendered = render(<UnzipPanel />);
  click(dropZone(rendered.container));
  const { container } = rendered;
  await until(() => notices(container).length > 0 || !textOf(dropZone(container)).startsWith('Click'), 'the choice');
  return rendered;
}

describe('UnzipPanel', () => {
  it('extracts a picked archive and shows the counts, the folder and its copy button', async () => {
    let finish: (value: ExtractResult) => void = () => undefined;
    bridge.respond('archive_extract', () => new Promise<ExtractResult>((resolve) => (finish = resolve)));
    const { container } = render(<UnzipPanel />);
    expect(textOf(dropZone(container))).toBe('Click to pick one, or drop an archive here');
    expect(buttonNamed(container, 'Extract to a folder')?.disabled).toBe(true);
    expect(buttonNamed(container, 'Pick another')?.disabled).toBe(true);
    expect(textOf(container.querySelector('.hint'))).toBe(
      'Extracted on this device, nothing is uploaded; zip / 7z / tar / tar.gz, no rar yet.',
    );

    sizes.set('/home/me/Downloads/photos.zip', 1024);
    bridge.answer('pick_files', ['/home/me/Downloads/photos.zip', '/home/me/other.zip']);
    click(dropZone(container));
    await until(() => textOf(dropZone(container)) === 'photos.zip · 1.0 KB', 'the selection');

    click(buttonNamed(container, 'Extract to a folder')!);
    await until(() => bridge.callsOf('archive_extract').length === 1, 'the command');
    expect(bridge.callsOf('archive_extract')).toEqual([{ path: '/home/me/Downloads/photos.zip' }]);
    expect(buttonNamed(container, 'Extracting…')?.disabled).toBe(true);
    expect(buttonNamed(container, 'Pick another')?.disabled).toBe(true);

    act(() => finish(result()));
    await settle();
    expect(notices(container)).toEqual([
      'ok: Unpacked 3 files and 1 folders, 1.5 KB in total/home/me/Downloads/photosCopy the folder path',
    ]);
    expect(textOf(container.querySelector('.unzip-dir'))).toBe('/home/me/Downloads/photos');
    expect(container.querySelector('.unzip-skipped')).toBeNull();
    expect(buttonNamed(container, 'Extract to a folder')?.disabled).toBe(false);
  });

  it.each([
    { name: 'x.zip', accepted: true },
    { name: 'Backup.ZIP', accepted: true },
    { name: 'x.7z', accepted: true },
    { name: 'x.tar', accepted: true },
    { name: 'x.tar.gz', accepted: true },
    { name: 'x.tgz', accepted: true },
    { name: 'notes.txt.gz', accepted: true },
    { name: 'x.gzip', accepted: false },
    { name: 'x.docx', accepted: false },
    { name: 'x.rar', accepted: false },
    { name: 'zip', accepted: false },
    { name: '.zip', accepted: false },
  ])('takes $name by its extension: $accepted', async ({ name, accepted }) => {
    const { container } = await pickedPanel(`/files/${name}`);
    if (accepted) {
      expect(textOf(dropZone(container))).toBe(`${name} · 2.0 KB`);
      expect(notices(container)).toEqual([]);
    } else {
      expect(textOf(dropZone(container))).toBe('Click to pick one, or drop an archive here');
      expect(notices(container)).toEqual(['error: That is not a supported archive (zip / 7z / tar / tar.gz)']);
      expect(buttonNamed(container, 'Extract to a folder')?.disabled).toBe(true);
    }
  });

  it('lists every skip text the command kept', async () => {
    const skipped = Array.from({ length: 20 }, (_, i) => `../evil${i}（unsafe path）`);
    bridge.answer('archive_extract', result({ files: 0, dirs: 0, bytes: 0, skipped }));
    const { container } = await pickedPanel('/a/evil.zip');
    click(buttonNamed(container, 'Extract to a folder')!);
    await until(() => container.querySelector('.unzip-result'), 'the result');
    expect(textOf(container.querySelector('.unzip-result'))).toContain('Unpacked 0 files and 0 folders, 0 B in total');
    expect(textOf(container.querySelector('.unzip-result'))).toContain('Skipped 20:');
    expect(skippedLines(container)).toEqual(skipped);
  });

  it.each([
    { rejection: 'Cannot open this zip: invalid Zip archive: no end of central directory', shown: 'Cannot open this zip: invalid Zip archive: no end of central directory' },
    { rejection: 'Error: this archive went away', shown: 'this archive went away' },
    { rejection: 'Error:\t  spaced', shown: 'spaced' },
    { rejection: new Error('thrown in the page'), shown: 'thrown in the page' },
  ])('shows a failed extraction as $shown, keeping the file for another try', async ({ rejection, shown }) => {
    bridge.respond('archive_extract', () => (typeof rejection === 'string' ? failedCommand(rejection) : Promise.reject(rejection)));
    const { container } = await pickedPanel('/a/broken.zip');
    click(buttonNamed(container, 'Extract to a folder')!);
    await until(() => notices(container).length > 0, 'the failure');
    expect(notices(container)).toEqual([`error: ${shown}`]);
    expect(textOf(dropZone(container))).toBe('broken.zip · 2.0 KB');
    expect(buttonNamed(container, 'Extract to a folder')?.disabled).toBe(false);
  });

  it('a new choice clears the last result and error; Pick another empties everything', async () => {
    bridge.answer('archive_extract', result());
    const { container } = await pickedPanel('/a/one.zip');
    click(buttonNamed(container, 'Extract to a folder')!);
    await until(() => container.querySelector('.unzip-result'), 'the result');

    sizes.set('/a/two.tgz', 10);
    bridge.answer('pick_files', ['/a/two.tgz']);
    click(dropZone(container));
    await until(() => textOf(dropZone(container)) === 'two.tgz · 10 B', 'the second selection');
    expect(notices(container)).toEqual([]);

    bridge.answer('pick_files', ['/a/missing.zip']);
    click(dropZone(container));
    await until(() => notices(container).length > 0, 'the file info failure');
    expect(notices(container)).toEqual(['error: Failed to read file info: No such file or directory (os error 2)']);

    click(buttonNamed(container, 'Pick another')!);
    expect(notices(container)).toEqual([]);
    expect(textOf(dropZone(container))).toBe('Click to pick one, or drop an archive here');
    expect(buttonNamed(container, 'Extract to a folder')?.disabled).toBe(true);
  });

  it('says nothing when the dialog is cancelled or fails', async () => {
    const { container } = render(<UnzipPanel />);
    bridge.answer('pick_files', []);
    click(dropZone(container));
    bridge.fail('pick_files', 'the dialog broke');
    click(dropZone(container));
    await settle();
    expect(bridge.callsOf('pick_files')).toHaveLength(2);
    expect(bridge.callsOf('file_info')).toEqual([]);
    expect(notices(container)).toEqual([]);
  });

  it('takes a handed-off path once, on its first showing', async () => {
    sizes.set('/ring/handed.7z', 5);
    setPendingFile('/ring/handed.7z');
    const first = render(<UnzipPanel />);
    await until(() => textOf(dropZone(first.container)) === 'handed.7z · 5 B', 'the handed-off file');
    first.unmount();

    const second = render(<UnzipPanel />);
    await settle();
    expect(textOf(dropZone(second.container))).toBe('Click to pick one, or drop an archive here');
    expect(bridge.callsOf('file_info')).toEqual([{ path: '/ring/handed.7z' }]);
  });

  it('chooses the first path of a finished drop while it is shown, and lets go of drops when closed', async () => {
    sizes.set('/drop/a.zip', 1);
    sizes.set('/drop/b.tar', 2);
    const { container, unmount } = render(<UnzipPanel />);
    await until(() => bridge.listenerCount(dragDropEventName) === 1, 'the drop listener');

    const fire = (payload: object) => act(() => bridge.fire(dragDropEventName, payload));
    fire({ type: 'drag-enter', paths: ['/drop/a.zip'], position: { x: 5, y: 5 } });
    fire({ type: 'drag-over', position: { x: 6, y: 6 } });
    fire({ type: 'drag-drop', paths: [], position: { x: 6, y: 6 } });
    fire({ type: 'drag-leave' });
    expect(bridge.callsOf('file_info')).toEqual([]);

    fire({ type: 'drag-drop', paths: ['/drop/b.tar', '/drop/a.zip'], position: { x: 6, y: 6 } });
    await until(() => textOf(dropZone(container)) === 'b.tar · 2 B', 'the dropped archive');

    unmount();
    expect(bridge.listenerCount(dragDropEventName)).toBe(0);
  });

  it('shows only the later of two choices when the earlier answers last', async () => {
    let answerSlow: (info: { name: string; size: number }) => void = () => undefined;
    bridge.respond('file_info', ({ path }) =>
      path === '/a/slow.zip'
        ? new Promise((resolve) => (answerSlow = resolve))
        : { name: 'fast.zip', size: 7 },
    );
    const { container } = render(<UnzipPanel />);
    await until(() => bridge.listenerCount(dragDropEventName) === 1, 'the drop listener');
    act(() => bridge.fire(dragDropEventName, { type: 'drag-drop', paths: ['/a/slow.zip'] }));
    act(() => bridge.fire(dragDropEventName, { type: 'drag-drop', paths: ['/a/fast.zip'] }));
    await until(() => textOf(dropZone(container)) === 'fast.zip · 7 B', 'the later choice');
    act(() => answerSlow({ name: 'slow.zip', size: 1 }));
    await settle();
    expect(textOf(dropZone(container))).toBe('fast.zip · 7 B');
  });
});
