import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setLang, startLang } from '../../../host/lang';
import { base64ToBytes, bytesToBase64 } from '../../../kit';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../../testing/fakeBridge';
import { fileOps, type FileOpId, type ProbedFile } from './fileOps';
import type { DrawnImage, Imaging } from './imaging';
import { fileStem, runFileOp, type FileOpEnv } from './runFileOp';
import type { FileRingServices, RingQrResult } from './services';

let bridge: FakeBridge;

beforeEach(() => {
  bridge = installFakeBridge().answer('set_lang', null);
  startLang();
  setLang('en');
});

afterEach(() => removeFakeBridge());

const op = (id: FileOpId) => fileOps.find((entry) => entry.id === id)!;
const probed = (path: string, ext: string, isText = false, size = 100): ProbedFile => ({
  path,
  name: path.slice(path.lastIndexOf('/') + 1),
  size,
  ext,
  isText,
});

interface DrawCall {
  type: string;
  limit: number | null;
  white: boolean;
}

/** An image drawing that records what it was asked and encodes to `encodedBytes` bytes. */
function fakeImaging(encodedBytes: number, pixels = { width: 2, height: 1, data: new Uint8ClampedArray(8) }) {
  const draws: DrawCall[] = [];
  const encodes: { type: string; quality?: number }[] = [];
  const imaging: Imaging = {
    draw(file, limit, white) {
      draws.push({ type: file.type, limit, white });
      const drawn: DrawnImage = {
        width: pixels.width,
        height: pixels.height,
        pixels: () => pixels,
        encode: (type, quality) => {
          encodes.push({ type, quality });
          return Promise.resolve(new Blob([new Uint8Array(encodedBytes).fill(7)], { type }));
        },
      };
      return Promise.resolve(drawn);
    },
  };
  return { imaging, draws, encodes };
}

function fakeServices(overrides: Partial<FileRingServices> = {}): FileRingServices {
  return {
    decodeQr: () => null,
    fetchFormats: () => Promise.reject(new Error('offline')),
    targetsFor: () => [],
    runConversion: () => Promise.reject(new Error('offline')),
    ...overrides,
  };
}

const env = (imaging: Imaging = fakeImaging(1).imaging, services = fakeServices()): FileOpEnv => ({ services, imaging });

function stages() {
  const seen: string[] = [];
  return { seen, onStage: (text: string) => seen.push(text) };
}

describe('runFileOp on text files', () => {
  const counts = { chars: 11, words: 2, lines: 3, before_lines: 5 };
  it.each([
    { id: 'upper' as const, output: 'HELLO WORLD', summary: 'Converted to uppercase', text: 'HELLO WORLD' },
    { id: 'lower' as const, output: 'hello world', summary: 'Converted to lowercase', text: 'hello world' },
    { id: 'dedupe' as const, output: 'a\nb\nc', summary: '5 lines → 3 lines', text: 'a\nb\nc' },
    { id: 'trim' as const, output: 'a\nb\nc', summary: '5 lines → 3 lines', text: 'a\nb\nc' },
    { id: 'json' as const, output: '{\n  "a": 1\n}', summary: 'Formatted, 3 lines', text: '{\n  "a": 1\n}' },
    { id: 'base64' as const, output: 'aGVsbG8=', summary: 'Base64, 8 chars', text: 'aGVsbG8=' },
    { id: 'url' as const, output: 'a+b%C3%A9', summary: 'URL-encoded, 9 chars', text: 'a+b%C3%A9' },
    { id: 'count' as const, output: '', summary: '11 chars · 2 words · 3 lines', text: '11 chars · 2 words · 3 lines' },
  ])('$id: sends its text op and answers "$summary"', async ({ id, output, summary, text }) => {
    bridge.answer('fileops_text', { output, ...counts });
    const { seen, onStage } = stages();
    const result = await runFileOp(op(id), probed('/home/me/notes.txt', 'txt', true), onStage, env());
    expect(bridge.callsOf('fileops_text')).toEqual([{ path: '/home/me/notes.txt', op: id }]);
    expect(result).toEqual({ ok: true, summary, text });
    expect(seen).toEqual(['Reading the content…', 'Processing the text…']);
    expect(bridge.callsOf('write_file_base64')).toEqual([]);
  });
});

describe('runFileOp on any file', () => {
  it('hashes through the backend and offers the digest to copy', async () => {
    const hex = 'e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855';
    bridge.answer('fileops_hash', { algo: 'SHA-256', hex, size: 0 });
    const { seen, onStage } = stages();
    const result = await runFileOp(op('hash'), probed('/data/empty.bin', 'bin'), onStage, env());
    expect(bridge.callsOf('fileops_hash')).toEqual([{ path: '/data/empty.bin' }]);
    expect(result).toEqual({ ok: true, summary: 'SHA-256 checksum', text: hex });
    expect(seen).toEqual(['Computing the hash…']);
  });

  it('extracts an archive into the folder the backend made and points at it', async () => {
    bridge.answer('archive_extract', { dir: '/data/pack (1)', format: 'zip', files: 3, dirs: 1, bytes: 10, skipped: [] });
    const result = await runFileOp(op('unzip'), probed('/data/pack.zip', 'zip'), () => undefined, env());
    expect(bridge.callsOf('archive_extract')).toEqual([{ path: '/data/pack.zip' }]);
    expect(result).toEqual({ ok: true, summary: 'Unpacked 3 files into “pack (1)”', outPath: '/data/pack (1)' });
  });

  it.each([
    { what: 'a command failure with "Error:"', fail: () => bridge.fail('fileops_hash', 'Error:   Failed to read the file: gone'), error: 'Failed to read the file: gone' },
    { what: 'a command failure as it is', fail: () => bridge.fail('fileops_hash', 'This is not a file'), error: 'This is not a file' },
    {
      what: 'a thrown Error',
      fail: () =>
        bridge.respond('fileops_hash', () => {
          throw new Error('disk on fire');
        }),
      error: 'disk on fire',
    },
  ])('turns $what into ok false with the text', async ({ fail, error }) => {
    fail();
    const result = await runFileOp(op('hash'), probed('/data/x.bin', 'bin'), () => undefined, env());
    expect(result).toEqual({ ok: false, summary: '', error });
  });
});

describe('runFileOp on images', () => {
  const png = base64ToBytes(bytesToBase64(new Uint8Array(1000).fill(1)));
  beforeEach(() => {
    bridge.answer('read_file_base64', bytesToBase64(png));
  });

  it('compresses nothing and writes nothing when the result would not be smaller', async () => {
    const { imaging, draws, encodes } = fakeImaging(1000);
    const result = await runFileOp(op('compress'), probed('/pics/photo.png', 'png'), () => undefined, env(imaging));
    expect(result).toEqual({ ok: true, summary: 'It would not get smaller (1000 B) — the original is untouched' });
    expect(draws).toEqual([{ type: 'image/png', limit: null, white: true }]);
    expect(encodes).toEqual([{ type: 'image/jpeg', quality: 0.8 }]);
    expect(bridge.callsOf('unique_path')).toEqual([]);
    expect(bridge.callsOf('write_file_base64')).toEqual([]);
  });

  it.each([
    { path: '/pics/photo.png', ext: 'png', want: 'photo-min.jpg', free: '/pics/photo-min (1).jpg', type: 'image/jpeg', white: true },
    { path: '/pics/shot.final.webp', ext: 'webp', want: 'shot.final-min.webp', free: '/pics/shot.final-min.webp', type: 'image/webp', white: false },
  ])('compresses $path into a free $want beside it', async ({ path, ext, want, free, type, white }) => {
    const { imaging, draws, encodes } = fakeImaging(250);
    bridge.answer('unique_path', free).respond('write_file_base64', (args) => args.path);
    const { seen, onStage } = stages();
    const result = await runFileOp(op('compress'), probed(path, ext), onStage, env(imaging));
    expect(bridge.callsOf('unique_path')).toEqual([{ dir: '/pics', name: want }]);
    expect(bridge.callsOf('write_file_base64')).toEqual([{ path: free, data: bytesToBase64(new Uint8Array(250).fill(7)) }]);
    const saved = free.slice('/pics/'.length);
    expect(result).toEqual({ ok: true, summary: `1000 B → 250 B, 75% smaller · Saved as ${saved}`, outPath: free });
    expect(draws[0].white).toBe(white);
    expect(encodes).toEqual([{ type, quality: 0.8 }]);
    expect(seen).toEqual(['Reading the content…', 'Compressing…', 'Saving…']);
  });

  it('reads text from the image drawn at most 4000 pixels on white, with no language', async () => {
    const { imaging, draws, encodes } = fakeImaging(4);
    bridge.answer('ocr_image', { text: 'one\ntwo', lines: ['one', 'two'], language: 'en' });
    const { seen, onStage } = stages();
    const result = await runFileOp(op('ocr'), probed('/pics/scan.jpg', 'jpg'), onStage, env(imaging));
    expect(draws).toEqual([{ type: 'image/jpeg', limit: 4000, white: true }]);
    expect(encodes).toEqual([{ type: 'image/png', quality: undefined }]);
    expect(bridge.callsOf('ocr_image')).toEqual([{ pngBase64: bytesToBase64(new Uint8Array(4).fill(7)), language: null }]);
    expect(result).toEqual({ ok: true, summary: 'Read 2 lines of text', text: 'one\ntwo' });
    expect(seen).toEqual(['Reading the content…', 'Reading the text…']);
  });

  it('says so when the image holds no text', async () => {
    bridge.answer('ocr_image', { text: '  \n', lines: [], language: 'en' });
    const result = await runFileOp(op('ocr'), probed('/pics/blank.png', 'png'), () => undefined, env());
    expect(result).toEqual({ ok: true, summary: 'No text found in the image' });
  });

  it.each([
    { found: { text: 'https://example.org', version: 3 }, want: { ok: true, summary: 'QR code found (version 3)', text: 'https://example.org' } },
    { found: null, want: { ok: true, summary: 'No QR code in the image' } },
  ])('reads a QR code from pixels drawn at most 2000 pixels on white: $want.summary', async ({ found, want }) => {
    const pixels = { width: 3, height: 3, data: new Uint8ClampedArray(36) };
    const { imaging, draws } = fakeImaging(1, pixels);
    const asked: unknown[] = [];
    const services = fakeServices({
      decodeQr: (given): RingQrResult | null => {
        asked.push(given);
        return found;
      },
    });
    const result = await runFileOp(op('qr'), probed('/pics/code.bmp', 'bmp'), () => undefined, env(imaging, services));
    expect(draws).toEqual([{ type: 'image/bmp', limit: 2000, white: true }]);
    expect(asked).toEqual([pixels]);
    expect(result).toEqual(want);
  });

  it('refuses an image type it cannot name', async () => {
    const result = await runFileOp(op('ocr'), probed('/pics/photo.tiff', 'tiff'), () => undefined, env());
    expect(result).toEqual({ ok: false, summary: '', error: 'Cannot read this file' });
    expect(bridge.callsOf('read_file_base64')).toEqual([]);
  });
});

describe('runFileOp through the conversion service', () => {
  it('turns a GIF into an MP4 saved beside it, showing the service steps', async () => {
    bridge.answer('read_file_base64', bytesToBase64(new Uint8Array([71, 73, 70])));
    bridge.answer('unique_path', '/gifs/cat (1).mp4').respond('write_file_base64', (args) => args.path);
    const sent: { name: string; type: string; target: string }[] = [];
    const services = fakeServices({
      runConversion: (file, target, onStage) => {
        sent.push({ name: file.name, type: file.type, target });
        onStage?.('Uploading…');
        onStage?.('Converting on the server…');
        return Promise.resolve(new Uint8Array([1, 2, 3]));
      },
    });
    const { seen, onStage } = stages();
    const result = await runFileOp(op('gif2mp4'), probed('/gifs/cat.gif', 'gif'), onStage, env(undefined, services));
    expect(sent).toEqual([{ name: 'cat.gif', type: 'image/gif', target: 'mp4' }]);
    expect(bridge.callsOf('unique_path')).toEqual([{ dir: '/gifs', name: 'cat.mp4' }]);
    expect(bridge.callsOf('write_file_base64')).toEqual([{ path: '/gifs/cat (1).mp4', data: 'AQID' }]);
    expect(result).toEqual({ ok: true, summary: 'Converted to MP4 · cat (1).mp4', outPath: '/gifs/cat (1).mp4' });
    expect(seen).toEqual(['Uploading…', 'Uploading…', 'Converting on the server…', 'Saving…']);
  });

  it('writes nothing when the service fails', async () => {
    bridge.answer('read_file_base64', 'R0lG');
    const services = fakeServices({ runConversion: () => Promise.reject(new Error('The job failed')) });
    const result = await runFileOp(op('gif2mp4'), probed('/gifs/cat.gif', 'gif'), () => undefined, env(undefined, services));
    expect(result).toEqual({ ok: false, summary: '', error: 'The job failed' });
    expect(bridge.callsOf('write_file_base64')).toEqual([]);
  });
});

describe('fileStem', () => {
  it.each([
    ['photo.png', 'photo'],
    ['photo.final.png', 'photo.final'],
    ['.env', '.env'],
    ['README', 'README'],
  ])('of %s is %s', (name, stem) => {
    expect(fileStem(name)).toBe(stem);
  });
});
