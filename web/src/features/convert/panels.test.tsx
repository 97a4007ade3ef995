import { act, type ReactElement } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { dragDropEventName } from '../../host/dragDrop';
import { setLang, startLang } from '../../host/lang';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../testing/fakeBridge';
import { fakeFileCommands } from '../../testing/fakeFiles';
import { cleanup, click, render, textOf, typeInto } from '../../testing/render';
import { serveStandIn } from '../../testing/serviceStandIn';
import { convertedBytes } from '../../testing/standIn';
import { setPendingFile, takePendingFile } from '../../tools/handoff';
import { ConvertPanel } from './ConvertPanel';
import { recentKey, serverKey } from './convertClient';
import { Gif2Mp4Panel } from './Gif2Mp4Panel';

const standIn = serveStandIn();
let bridge: FakeBridge;
/** The files of the fake backend: path -> content. */
let files: Map<string, Uint8Array>;
/** What the panel wrote: path -> bytes. */
let written: Map<string, Uint8Array>;

const mib = 1048576;

beforeEach(() => {
  bridge = installFakeBridge().answer('set_lang', null);
  startLang();
  setLang('en');
  standIn.current.planJobs(['done']);
  standIn.current.formats = { pairs: { txt: ['pdf', 'docx'], gif: ['mp4'], png: ['jpg', 'webp'] }, max_upload_mb: 50 };
  ({ files, written } = fakeFileCommands(bridge));
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
  takePendingFile();
});

async function until<T>(check: () => T | null | undefined | false, what: string): Promise<T> {
  const end = Date.now() + 10000;
  while (Date.now() < end) {
    const value = check();
    if (value) return value;
    await act(async () => {
      await new Promise((resolve) => setTimeout(resolve, 10));
    });
  }
  throw new Error(`never saw ${what}`);
}

const dropZone = (root: HTMLElement) => root.querySelector('.convert-drop') as HTMLButtonElement;
const button = (root: HTMLElement, name: string) =>
  Array.from(root.querySelectorAll('button')).find((candidate) => textOf(candidate) === name);
const notices = (root: HTMLElement) =>
  Array.from(root.querySelectorAll('.notice'), (notice) => `${notice.className.replace('notice is-', '')}: ${textOf(notice)}`);
const targets = (root: HTMLElement) => Array.from(root.querySelectorAll('.convert-target'), (target) => textOf(target));

function drop(path: string): void {
  act(() => bridge.fire(dragDropEventName, { type: 'drag-drop', paths: [path], position: { x: 1, y: 1 } }));
}

async function shown(panel: ReactElement) {
  const rendered = render(panel);
  await until(() => bridge.listenerCount(dragDropEventName) === 1, 'the drop listener');
  return rendered;
}

describe('ConvertPanel', () => {
  it('converts a dropped file, saves it beside the source and records it', async () => {
    files.set('/docs/report.txt', new TextEncoder().encode('quarterly'));
    files.set('/docs/report.pdf', new Uint8Array(1));
    const { container } = await shown(<ConvertPanel />);
    await until(() => standIn.current.requestsOf('GET /formats').length === 1, 'the formats');
    expect(textOf(container.querySelector('.convert-recent-empty'))).toBe('Nothing yet');

    drop('/docs/report.txt');
    await until(() => targets(container).length > 0, 'the targets');
    expect(textOf(dropZone(container))).toBe('report.txt (9 B)');
    expect(targets(container)).toEqual(['PDF', 'DOCX']);
    expect(button(container, 'Convert')?.disabled).toBe(true);
    click(button(container, 'PDF')!);
    expect(container.querySelector('.convert-target.active')?.textContent).toBe('PDF');

    click(button(container, 'Convert')!);
    expect(button(container, 'Working…')?.disabled).toBe(true);
    await until(() => notices(container).some((notice) => notice.startsWith('quiet:')), 'the saved notice');
    expect(notices(container)).toEqual(['quiet: Saved to: /docs/report (1).pdfCopy path']);
    expect(Array.from(written.get('/docs/report (1).pdf')!)).toEqual(Array.from(convertedBytes('pdf', files.get('/docs/report.txt')!)));
    expect(standIn.current.jobs.get(`job-${standIn.current.jobs.size}`)).toMatchObject({ name: 'report.txt', type: 'application/octet-stream' });
    expect(JSON.parse(localStorage.getItem(recentKey)!)).toEqual([
      { name: 'report.txt', target: 'pdf', out: '/docs/report (1).pdf', ts: expect.any(Number) as number },
    ]);
    expect(textOf(container.querySelector('.convert-recent'))).toBe('report.txt → PDF/docs/report (1).pdf');
    expect(button(container, 'Convert')?.disabled).toBe(false);
  });

  it.each([
    { name: 'photo.heic', notice: "error: The server doesn't support “heic” files." },
    { name: 'README', notice: "error: The server doesn't support “no extension” files." },
  ])('offers nothing for $name', async ({ name, notice }) => {
    files.set(`/f/${name}`, new Uint8Array(3));
    const { container } = await shown(<ConvertPanel />);
    await until(() => standIn.current.requestsOf('GET /formats').length === 1, 'the formats');
    drop(`/f/${name}`);
    await until(() => notices(container).length > 0, 'the notice');
    expect(notices(container)).toEqual([notice]);
    expect(targets(container)).toEqual([]);
  });

  it('warns about a file over the limit but still converts it', async () => {
    standIn.current.formats = { pairs: { png: ['jpg'] }, max_upload_mb: 0.001 };
    files.set('/p/big.png', new Uint8Array(2048));
    const { container } = await shown(<ConvertPanel />);
    await until(() => standIn.current.requestsOf('GET /formats').length === 1, 'the formats');
    drop('/p/big.png');
    await until(() => notices(container).length > 0, 'the warning');
    expect(notices(container)).toEqual(['error: File 2.0 KB exceeds the 0.001 MB limit']);
    click(button(container, 'JPG')!);
    click(button(container, 'Convert')!);
    await until(() => written.has('/p/big.jpg'), 'the saved result');
  });

  it('shows a failed conversion as an error, saves nothing and keeps the file', async () => {
    standIn.current.planJobs([{ status: 'error', error: 'corrupt input' }]);
    files.set('/a/x.txt', new Uint8Array(4));
    const { container } = await shown(<ConvertPanel />);
    await until(() => standIn.current.requestsOf('GET /formats').length === 1, 'the formats');
    drop('/a/x.txt');
    await until(() => targets(container).length > 0, 'the targets');
    click(button(container, 'DOCX')!);
    click(button(container, 'Convert')!);
    await until(() => notices(container).some((notice) => notice.startsWith('error:')), 'the failure');
    expect(notices(container)).toEqual(['error: Error: corrupt input']);
    expect(written.size).toBe(0);
    expect(localStorage.getItem(recentKey)).toBeNull();
    expect(button(container, 'Convert')?.disabled).toBe(false);
  });

  it('reports an unreachable server and reconnects to a saved address', async () => {
    localStorage.setItem(serverKey, 'http://127.0.0.1:9');
    const { container } = await shown(<ConvertPanel />);
    await until(() => notices(container).length > 0, 'the failure');
    expect(notices(container)[0]).toMatch(/^error: Can't reach the conversion server: TypeError: /);

    const field = container.querySelector('.convert-address') as HTMLInputElement;
    expect(field.value).toBe('http://127.0.0.1:9');
    expect(field.placeholder).toBe(standIn.current.origin);
    typeInto(field, `${standIn.current.origin}//`);
    click(button(container, 'Save and reconnect')!);
    await until(() => notices(container).length === 0, 'the reconnection');
    expect(localStorage.getItem(serverKey)).toBe(standIn.current.origin);
  });

  it('keeps the formats of a saved address when the earlier address fails after them', async () => {
    localStorage.setItem(serverKey, 'http://stalled.test');
    const realFetch = globalThis.fetch;
    let failStalled: (reason: Error) => void = () => undefined;
    const spy = vi.spyOn(globalThis, 'fetch').mockImplementation((input, init) => {
      if ((input instanceof Request ? input.url : String(input)).startsWith('http://stalled.test')) {
        return new Promise<Response>((_resolve, reject) => {
          failStalled = reject;
        });
      }
      return realFetch(input, init);
    });
    try {
      files.set('/docs/report.txt', new TextEncoder().encode('quarterly'));
      const { container } = await shown(<ConvertPanel />);
      await until(() => spy.mock.calls.length === 1, 'the stalled formats request');

      typeInto(container.querySelector('.convert-address') as HTMLInputElement, standIn.current.origin);
      click(button(container, 'Save and reconnect')!);
      await until(() => standIn.current.requestsOf('GET /formats').length === 1, 'the formats of the saved address');
      drop('/docs/report.txt');
      await until(() => targets(container).length > 0, 'the targets');

      act(() => failStalled(new TypeError('Failed to fetch')));
      await act(async () => {
        await new Promise((resolve) => setTimeout(resolve, 0));
      });
      expect(notices(container)).toEqual([]);
      expect(targets(container)).toEqual(['PDF', 'DOCX']);
    } finally {
      spy.mockRestore();
    }
  });

  it('words a failed dialog and a failed file info', async () => {
    // Formats that fail first, so the later notices cannot be cleared by their arrival.
    localStorage.setItem(serverKey, 'http://127.0.0.1:9');
    const { container } = await shown(<ConvertPanel />);
    await until(() => notices(container).length > 0, 'the formats failure');
    bridge.fail('pick_files', 'no portal');
    click(dropZone(container));
    await until(() => notices(container).at(-1)?.includes('pick'), 'the dialog failure');
    expect(notices(container)).toEqual(['error: Failed to pick a file: no portal']);

    drop('/gone.txt');
    await until(() => notices(container).at(-1)?.includes('os error 2'), 'the file info failure');
    expect(notices(container)).toEqual(['error: Failed to read file info: No such file or directory (os error 2)']);
    expect(textOf(dropZone(container))).toBe('Drop a file, or click here to choose one');
  });
});

describe('Gif2Mp4Panel', () => {
  it('converts a handed-off GIF to an MP4 beside it and records nothing', async () => {
    files.set('/gifs/cat.gif', new TextEncoder().encode('GIF89a'));
    setPendingFile('/gifs/cat.gif');
    const { container } = await shown(<Gif2Mp4Panel />);
    await until(() => textOf(dropZone(container)) === 'cat.gif · 6 B', 'the handed-off GIF');
    click(button(container, 'Convert to MP4')!);
    await until(() => notices(container).length > 0 && !button(container, 'Converting…'), 'the saved notice');
    expect(notices(container)).toEqual(['quiet: Saved: /gifs/cat.mp4Copy the file path']);
    expect(Array.from(written.get('/gifs/cat.mp4')!)).toEqual(Array.from(convertedBytes('mp4', files.get('/gifs/cat.gif')!)));
    expect(standIn.current.jobs.get(`job-${standIn.current.jobs.size}`)).toMatchObject({ target: 'mp4', type: 'image/gif' });
    expect(localStorage.getItem(recentKey)).toBeNull();
  });

  it.each([
    { name: 'clip.GIF', size: 1000, shown: 'selected' },
    { name: 'clip.png', size: 10, shown: 'error: Only .gif files can be picked' },
    { name: 'huge.gif', size: 2 * mib + 1, shown: 'error: This GIF is 2.00 MB, over the 2 MB server limit' },
    { name: 'edge.gif', size: 2 * mib, shown: 'selected' },
  ])('takes $name of $size bytes: $shown', async ({ name, size, shown: expected }) => {
    standIn.current.formats = { pairs: { gif: ['mp4'] }, max_upload_mb: 2 };
    files.set(`/g/${name}`, new Uint8Array(size));
    const { container } = await shown(<Gif2Mp4Panel />);
    await until(() => standIn.current.requestsOf('GET /formats').length === 1, 'the formats');
    drop(`/g/${name}`);
    await until(() => notices(container).length > 0 || textOf(dropZone(container)).startsWith(name), 'the choice');
    if (expected === 'selected') {
      expect(notices(container)).toEqual([]);
      expect(button(container, 'Convert to MP4')?.disabled).toBe(false);
    } else {
      expect(notices(container)).toEqual([expected]);
      expect(textOf(dropZone(container))).toBe('Click to pick one, or drop a GIF here');
      expect(button(container, 'Convert to MP4')?.disabled).toBe(true);
    }
  });

  it('shows a failure without its Error prefix', async () => {
    standIn.current.planJobs([{ status: 'error' }]);
    files.set('/g/a.gif', new Uint8Array(8));
    const { container } = await shown(<Gif2Mp4Panel />);
    drop('/g/a.gif');
    await until(() => textOf(dropZone(container)) === 'a.gif · 8 B', 'the choice');
    click(button(container, 'Convert to MP4')!);
    await until(() => notices(container).some((notice) => notice.startsWith('error:')), 'the failure');
    expect(notices(container)).toEqual(['error: Conversion failed']);
  });
});
