import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { failedCommand } from '../../host/bridge';
import { dragDropEventName } from '../../host/dragDrop';
import { setLang, startLang } from '../../host/lang';
import { formatSize } from '../../kit/files';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../testing/fakeBridge';
import { cleanup, click, render, settle, textOf, typeInto } from '../../testing/render';
import { decodeQr } from './decodeQr';
import { encodeQr } from './encodeQr';
import { QrPanel } from './QrPanel';
import { symbolLayout } from './qrDrawing';
import { installFakeCanvas, type FakeCanvas } from './testing/fakeCanvas';
import { gridPixels } from './testing/oracles';
import { decodePng, encodePng } from './testing/png';

let bridge: FakeBridge;
let canvas: FakeCanvas;
let files: Map<string, Uint8Array>;

beforeEach(() => {
  localStorage.clear();
  bridge = installFakeBridge().answer('set_lang', null);
  startLang();
  setLang('en');
  canvas = installFakeCanvas();
  files = new Map();
  bridge.respond('file_info', ({ path }) => {
    const bytes = files.get(String(path));
    if (!bytes) return failedCommand('Failed to read the file: No such file or directory');
    return { name: String(path).split('/').pop(), size: bytes.length };
  });
  bridge.respond('read_file_base64', ({ path }) => Buffer.from(files.get(String(path)) ?? []).toString('base64'));
});

afterEach(() => {
  cleanup();
  canvas.restore();
  removeFakeBridge();
  vi.restoreAllMocks();
});

/** Lets promise chains and zero-delay timers run until `check` holds. */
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

const contentArea = (root: HTMLElement) => root.querySelector('textarea') as HTMLTextAreaElement;
const buttonNamed = (root: HTMLElement, name: string) =>
  Array.from(root.querySelectorAll('button')).find((button) => textOf(button) === name) ?? null;
const notices = (root: HTMLElement) =>
  Array.from(root.querySelectorAll('.notice'), (notice) => `${notice.className.replace('notice is-', '')}: ${textOf(notice)}`);
const matrixLabel = (root: HTMLElement) =>
  Array.from(root.querySelectorAll('.field-label'), textOf).find((label) => label.startsWith('Version')) ?? null;
const qrCanvas = (root: HTMLElement) => root.querySelector('canvas');

/** A PNG of `text` encoded at `level`, black on white, 4 pixels per module. */
function codePng(text: string, level = 'M'): Uint8Array {
  const pixels = gridPixels(encodeQr(text, level), 4);
  return encodePng(pixels.width, pixels.height, pixels.data);
}

describe('QrPanel making', () => {
  it.each([
    { name: 'HELLO WORLD', text: 'HELLO WORLD', level: 'Q', version: 1, perModule: 12, side: 348 },
    { name: '2953 bytes', text: 'a'.repeat(2953), level: 'L', version: 40, perModule: 2, side: 370 },
  ])('draws $name at $level: version $version, $perModule px per module, $side px', ({ text, level, version, perModule, side }) => {
    const { container } = render(<QrPanel />);
    click(buttonNamed(container, level));
    typeInto(contentArea(container), text);
    const symbol = encodeQr(text, level);
    expect(symbol.version).toBe(version);
    expect(matrixLabel(container)).toBe(`Version ${version} · ${symbol.size}×${symbol.size} modules · mask ${symbol.mask}`);

    const drawn = canvas.pixelsOf(qrCanvas(container)!);
    expect([drawn.width, drawn.height]).toEqual([side, side]);
    // The finder's top-left module starts after a quiet zone of four modules.
    const at = (x: number, y: number) => drawn.data[(y * side + x) * 4];
    expect([at(4 * perModule - 1, 4 * perModule - 1), at(4 * perModule, 4 * perModule), at(5 * perModule - 1, 5 * perModule - 1)]).toEqual([255, 0, 0]);
    expect(decodeQr(drawn)).toEqual({ text, ecLevel: level, version });
    expect(notices(container)).toEqual([]);
  });

  it('makes nothing of blanks, and encodes the blanks around a text', () => {
    const { container } = render(<QrPanel />);
    typeInto(contentArea(container), ' \n\t ');
    expect([qrCanvas(container), notices(container)]).toEqual([null, []]);
    expect(buttonNamed(container, 'Save PNG')?.disabled).toBe(true);

    typeInto(contentArea(container), '  a b  ');
    expect(decodeQr(canvas.pixelsOf(qrCanvas(container)!))?.text).toBe('  a b  ');
    expect(buttonNamed(container, 'Save PNG')?.disabled).toBe(false);
  });

  it('shows a text too long for any version as an error, in the language of the moment, until it fits again', () => {
    const { container } = render(<QrPanel />);
    click(buttonNamed(container, 'L'));
    typeInto(contentArea(container), 'a'.repeat(2954));
    expect(notices(container)).toEqual(['error: Error: The content is too long for a QR code']);
    act(() => setLang('zh'));
    expect(notices(container)).toEqual(['error: Error: 内容太长，超出二维码容量']);
    act(() => setLang('en'));
    expect(qrCanvas(container)).toBeNull();
    expect(buttonNamed(container, 'Save PNG')?.disabled).toBe(true);

    typeInto(contentArea(container), 'a'.repeat(2953));
    expect(notices(container)).toEqual([]);
    expect(matrixLabel(container)).toMatch(/^Version 40 /);
  });

  it('saves the drawing as qrcode-<ms>.png into the exports and shows the path', async () => {
    vi.spyOn(Date, 'now').mockReturnValue(1718000000123);
    bridge.respond('save_export_base64', ({ name }) => `/home/me/tavrin-data/exports/${String(name)}`);
    const { container } = render(<QrPanel />);
    typeInto(contentArea(container), 'https://example.com/岚舟?q=1');
    click(buttonNamed(container, 'Save PNG'));
    await until(() => notices(container).length > 0, 'the saved notice');

    const calls = bridge.callsOf('save_export_base64');
    expect(calls.map((call) => call.name)).toEqual(['qrcode-1718000000123.png']);
    const saved = decodePng(Buffer.from(String(calls[0].data), 'base64'));
    const side = symbolLayout(encodeQr('https://example.com/岚舟?q=1').size).side;
    expect(saved && [saved.width, saved.height, decodeQr(saved)?.text]).toEqual([side, side, 'https://example.com/岚舟?q=1']);
    expect(notices(container)).toEqual(['quiet: Saved to: /home/me/tavrin-data/exports/qrcode-1718000000123.png']);
    expect(buttonNamed(container, 'Copy path')).not.toBeNull();
  });

  it.each([
    ['a level change', (root: HTMLElement) => click(buttonNamed(root, 'H'))],
    ['an edit', (root: HTMLElement) => typeInto(contentArea(root), 'second')],
    ['Clear', (root: HTMLElement) => click(buttonNamed(root, 'Clear'))],
  ])('clears the saved path on %s', async (_change, change) => {
    bridge.answer('save_export_base64', '/exports/qrcode-1.png');
    const { container } = render(<QrPanel />);
    click(buttonNamed(container, 'Q'));
    typeInto(contentArea(container), 'first');
    click(buttonNamed(container, 'Save PNG'));
    await until(() => buttonNamed(container, 'Copy path'), 'the saved path');
    change(container);
    expect(notices(container)).toEqual([]);
    expect(buttonNamed(container, 'Copy path')).toBeNull();
  });

  it('clears the content but keeps the level; Clear waits for something to clear', () => {
    const { container } = render(<QrPanel />);
    expect(buttonNamed(container, 'Clear')?.disabled).toBe(true);
    click(buttonNamed(container, 'H'));
    typeInto(contentArea(container), 'some text');
    click(buttonNamed(container, 'Clear'));
    expect([contentArea(container).value, qrCanvas(container), buttonNamed(container, 'Clear')?.disabled]).toEqual(['', null, true]);
    expect(container.querySelector('[aria-checked="true"]')?.textContent).toBe('H');
  });

  it.each([
    ['the export command fails', () => bridge.fail('save_export_base64', 'Write failed: No space left on device'), 'Write failed: No space left on device'],
    ['the canvas gives no PNG', () => canvas.withoutBlobs(), 'Failed to export the image'],
  ])('shows the failure when %s', async (_case, arrange, message) => {
    arrange();
    const { container } = render(<QrPanel />);
    typeInto(contentArea(container), 'x');
    click(buttonNamed(container, 'Save PNG'));
    await until(() => notices(container).length > 0, 'the failure');
    expect(notices(container)).toEqual([`error: ${message}`]);
    expect(qrCanvas(container)).not.toBeNull();
    typeInto(contentArea(container), 'xy');
    expect(notices(container)).toEqual([]);
  });

  it('does not show a save that answers after the content changed', async () => {
    let answer: (path: string) => void = () => undefined;
    bridge.respond('save_export_base64', () => new Promise<string>((resolve) => (answer = resolve)));
    const { container } = render(<QrPanel />);
    typeInto(contentArea(container), 'one');
    click(buttonNamed(container, 'Save PNG'));
    await until(() => bridge.callsOf('save_export_base64').length === 1, 'the export call');
    typeInto(contentArea(container), 'two');
    answer('/exports/qrcode-1.png');
    await until(() => true, 'a turn');
    await settle();
    expect(notices(container)).toEqual([]);
  });
});

describe('QrPanel reading', () => {
  const fileLabel = (root: HTMLElement) => textOf(root.querySelector('.file-pick-status'));

  it('reads the first picked image and shows its text, name and size', async () => {
    const png = codePng('岚舟 reads this', 'Q');
    files.set('/pics/code.png', png);
    files.set('/pics/other.png', codePng('not this one'));
    bridge.answer('pick_files', ['/pics/code.png', '/pics/other.png']);
    const { container } = render(<QrPanel />);
    expect(fileLabel(container)).toBe('You can also drop an image into this window');
    click(buttonNamed(container, 'Choose image…'));
    await until(() => container.querySelector('.qr-result'), 'the result');

    const version = encodeQr('岚舟 reads this', 'Q').version;
    expect(notices(container)).toEqual([`quiet: Decoded (version ${version}, EC Q)岚舟 reads thisCopy text`]);
    expect(fileLabel(container)).toBe(`code.png (${formatSize(png.length)})`);
    expect(bridge.callsOf('read_file_base64')).toEqual([{ path: '/pics/code.png' }]);
    expect(canvas.decoded.map((image) => [image.type, image.bitmap.closed])).toEqual([['image/png', true]]);
    expect(buttonNamed(container, 'Choose image…')?.disabled).toBe(false);
  });

  it.each([
    ['scan.PNG', 'image/png'],
    ['photo.jpg', 'image/jpeg'],
    ['photo.JPEG', 'image/jpeg'],
    ['shot.webp', 'image/webp'],
    ['anim.gif', 'image/gif'],
    ['old.bmp', 'image/bmp'],
  ])('reads %s as %s', async (name, type) => {
    files.set(`/in/${name}`, codePng('typed'));
    bridge.answer('pick_files', [`/in/${name}`]);
    const { container } = render(<QrPanel />);
    click(buttonNamed(container, 'Choose image…'));
    await until(() => container.querySelector('.qr-result'), 'the result');
    expect(canvas.decoded.map((image) => image.type)).toEqual([type]);
  });

  it.each(['notes.txt', 'png', '.png', 'code.png.zip', 'scan.tiff'])('refuses %s by its extension without reading it', async (name) => {
    files.set(`/in/${name}`, codePng('never read'));
    bridge.answer('pick_files', [`/in/${name}`]);
    const { container } = render(<QrPanel />);
    click(buttonNamed(container, 'Choose image…'));
    await until(() => notices(container).length > 0, 'the refusal');
    expect(notices(container)).toEqual(['error: Only png / jpg / webp / gif / bmp images are supported']);
    expect(fileLabel(container)).toMatch(new RegExp(`^${name.replace('.', '\\.')} \\(`));
    expect(bridge.callsOf('read_file_base64')).toEqual([]);
    expect(buttonNamed(container, 'Choose image…')?.disabled).toBe(false);
  });

  it.each([
    ['an image without a code', () => files.set('/in/a.png', encodePng(40, 30, new Uint8Array(40 * 30).fill(255), 'grey')), 'No QR code found in this image'],
    ['bytes that are no image', () => files.set('/in/a.png', new TextEncoder().encode('hello')), 'Error: The source image could not be decoded.'],
    ['a file that cannot be read', () => undefined, 'Failed to read the file: No such file or directory'],
    [
      'a page without canvas',
      () => {
        files.set('/in/a.png', codePng('x'));
        canvas.withoutContext();
      },
      'This browser does not support canvas',
    ],
  ])('shows one notice for %s and stops decoding', async (_case, arrange, message) => {
    arrange();
    bridge.answer('pick_files', ['/in/a.png']);
    const { container } = render(<QrPanel />);
    click(buttonNamed(container, 'Choose image…'));
    await until(() => notices(container).some((notice) => notice.startsWith('error')), 'the failure');
    expect(notices(container)).toEqual([`error: ${message}`]);
    expect(buttonNamed(container, 'Choose image…')?.disabled).toBe(false);
  });

  it('reads a 4000 × 3000 image at 2000 × 1500', async () => {
    const side = { width: 4000, height: 3000 };
    const grey = new Uint8Array(side.width * side.height).fill(255);
    const code = gridPixels(encodeQr('big picture', 'H'), 20);
    for (let y = 0; y < code.height; y++) {
      for (let x = 0; x < code.width; x++) grey[(y + 900) * side.width + x + 1300] = code.data[(y * code.width + x) * 4];
    }
    files.set('/in/big.png', encodePng(side.width, side.height, grey, 'grey'));
    bridge.answer('pick_files', ['/in/big.png']);
    const { container } = render(<QrPanel />);
    click(buttonNamed(container, 'Choose image…'));
    await until(() => container.querySelector('.qr-result'), 'the result');
    expect(canvas.contextSizes).toEqual(['2000x1500']);
    expect(textOf(container.querySelector('.qr-result-text'))).toBe('big picture');
    // Decoding twelve million pixels in the test's software canvas is slow on a busy machine.
  }, 60_000);

  it('reads a code on a transparent background as on white', async () => {
    const code = gridPixels(encodeQr('see-through'), 6);
    // Dark modules stay opaque black, light ones become fully transparent black.
    const rgba = code.data.map((_value, i) => (i % 4 === 3 ? (code.data[i - 1] === 0 ? 255 : 0) : 0));
    files.set('/in/clear.png', encodePng(code.width, code.height, rgba));
    bridge.answer('pick_files', ['/in/clear.png']);
    const { container } = render(<QrPanel />);
    click(buttonNamed(container, 'Choose image…'));
    await until(() => container.querySelector('.qr-result'), 'the result');
    expect(textOf(container.querySelector('.qr-result-text'))).toBe('see-through');
  });

  it('changes nothing when the dialog is cancelled, and names a failed dialog', async () => {
    bridge.answer('pick_files', []);
    const { container } = render(<QrPanel />);
    click(buttonNamed(container, 'Choose image…'));
    await until(() => bridge.callsOf('pick_files').length === 1, 'the dialog');
    await until(() => true, 'a turn');
    expect([notices(container), fileLabel(container)]).toEqual([[], 'You can also drop an image into this window']);
    expect(bridge.calls.map((call) => call.name).filter((name) => name !== 'set_lang')).toEqual(['pick_files']);

    bridge.fail('pick_files', 'The file dialog failed (error code 7)');
    click(buttonNamed(container, 'Choose image…'));
    await until(() => notices(container).length > 0, 'the failure');
    expect(notices(container)).toEqual(['error: Failed to pick a file: The file dialog failed (error code 7)']);
  });

  it('reads the first file of each drop on the window while it is open', async () => {
    files.set('/drop/one.png', codePng('dropped one'));
    files.set('/drop/two.png', codePng('dropped two'));
    files.set('/drop/notes.txt', new TextEncoder().encode('text'));
    const { container, unmount } = render(<QrPanel />);
    await until(() => bridge.listenerCount(dragDropEventName) === 1, 'the drop listener');

    const fire = (payload: object) => act(() => bridge.fire(dragDropEventName, payload));
    fire({ type: 'drag-enter', paths: ['/drop/two.png'], position: { x: 5, y: 5 } });
    fire({ type: 'drag-over', position: { x: 6, y: 6 } });
    fire({ type: 'drag-drop', paths: [], position: { x: 6, y: 6 } });
    expect(bridge.callsOf('file_info')).toEqual([]);

    fire({ type: 'drag-drop', paths: ['/drop/one.png', '/drop/two.png'], position: { x: 6, y: 6 } });
    await until(() => container.querySelector('.qr-result'), 'the result');
    expect(textOf(container.querySelector('.qr-result-text'))).toBe('dropped one');

    fire({ type: 'drag-drop', paths: ['/drop/notes.txt'], position: { x: 9, y: 9 } });
    await until(() => notices(container).some((notice) => notice.startsWith('error')), 'the refusal');
    expect(notices(container)).toEqual(['error: Only png / jpg / webp / gif / bmp images are supported']);

    unmount();
    expect(bridge.listenerCount(dragDropEventName)).toBe(0);
  });

  it('shows only the latest read when an earlier one answers last', async () => {
    files.set('/drop/slow.png', codePng('slow'));
    files.set('/drop/fast.png', codePng('fast'));
    const { container } = render(<QrPanel />);
    await until(() => bridge.listenerCount(dragDropEventName) === 1, 'the drop listener');

    const releaseSlow = canvas.holdNextDecode();
    act(() => bridge.fire(dragDropEventName, { type: 'drag-drop', paths: ['/drop/slow.png'] }));
    await until(() => canvas.decodeCalls() === 1, 'the slow decode');
    expect(notices(container)).toEqual(['quiet: Reading…']);
    expect(buttonNamed(container, 'Choose image…')?.disabled).toBe(true);

    act(() => bridge.fire(dragDropEventName, { type: 'drag-drop', paths: ['/drop/fast.png'] }));
    await until(() => container.querySelector('.qr-result'), 'the fast result');
    // What is left of the slow read after its image decodes runs without waiting on anything.
    releaseSlow();
    await settle();
    expect(textOf(container.querySelector('.qr-result-text'))).toBe('fast');
    expect(textOf(container.querySelector('.file-pick-status'))).toMatch(/^fast\.png /);
    expect(notices(container)).toHaveLength(1);
  });
});
