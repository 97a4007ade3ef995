import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../testing/fakeBridge';
import {
  base64ToBytes,
  bytesToBase64,
  fileExt,
  fileInfo,
  formatSize,
  loadFile,
  pickFiles,
  readTextFile,
  saveBeside,
} from './files';

let bridge: FakeBridge;

// jsdom's Blob lacks arrayBuffer(); the browser has it.
if (!('arrayBuffer' in Blob.prototype)) {
  Object.defineProperty(Blob.prototype, 'arrayBuffer', {
    value(this: Blob): Promise<ArrayBuffer> {
      return new Promise((resolve, reject) => {
        const reader = new FileReader();
        reader.onload = () => resolve(reader.result as ArrayBuffer);
        reader.onerror = () => reject(reader.error ?? new Error('the blob could not be read'));
        reader.readAsArrayBuffer(this);
      });
    },
  });
}

beforeEach(() => {
  bridge = installFakeBridge();
});

afterEach(removeFakeBridge);

describe('formatSize', () => {
  it.each([
    [0, '0 B'],
    [1023, '1023 B'],
    [1024, '1.0 KB'],
    [1536, '1.5 KB'],
    [1048575, '1024.0 KB'],
    [1048576, '1.00 MB'],
    [1073741823, '1024.00 MB'],
    [1073741824, '1.00 GB'],
    [5 * 1073741824, '5.00 GB'],
  ])('%i bytes: %s', (bytes, text) => {
    expect(formatSize(bytes)).toBe(text);
  });
});

describe('fileExt', () => {
  it.each([
    ['photo.PNG', 'png'],
    ['archive.tar.gz', 'gz'],
    ['README', ''],
    ['.env', ''],
    ['.config.json', 'json'],
    ['trailing.', ''],
  ])('%s: "%s"', (name, ext) => {
    expect(fileExt(name)).toBe(ext);
  });
});

describe('Base64', () => {
  it('round-trips every byte value across several chunks', () => {
    const bytes = new Uint8Array(100_000).map((_, i) => (i * 7) % 256);
    const text = bytesToBase64(bytes);
    expect(text.endsWith('=')).toBe(true);
    // Compared byte by byte: a deep equality of 100,000 elements takes seconds on a busy machine.
    const decoded = base64ToBytes(text);
    expect(decoded.length).toBe(bytes.length);
    expect(decoded.findIndex((value, i) => value !== bytes[i])).toBe(-1);
    expect(bytesToBase64(new TextEncoder().encode('岚舟'))).toBe('5bKa6Iif');
    expect(bytesToBase64(new Uint8Array())).toBe('');
  });
});

describe('saveBeside', () => {
  function freeNames(taken: readonly string[] = []): void {
    bridge.respond('unique_path', (args) => {
      const dir = String(args.dir);
      const name = String(args.name);
      const join = (file: string) => (dir === '' ? file : dir.endsWith('/') ? dir + file : `${dir}/${file}`);
      if (!taken.includes(name)) return join(name);
      const dot = name.lastIndexOf('.');
      return join(`${name.slice(0, dot)} (1)${name.slice(dot)}`);
    });
    bridge.respond('write_file_base64', (args) => args.path);
  }

  it.each([
    { source: '/home/u/pics/photo.final.png', ext: 'webp', dir: '/home/u/pics', name: 'photo.final.webp' },
    { source: '/home/u/notes', ext: 'txt', dir: '/home/u', name: 'notes.txt' },
    { source: '/home/u/.bashrc', ext: 'bak', dir: '/home/u', name: '.bashrc.bak' },
    { source: '/photo.png', ext: 'jpg', dir: '/', name: 'photo.jpg' },
    { source: 'photo.png', ext: 'jpg', dir: '', name: 'photo.jpg' },
    { source: 'C:\\data\\scan.gif', ext: 'mp4', dir: 'C:\\data', name: 'scan.mp4' },
  ])('$source as .$ext asks for $name in "$dir"', async ({ source, ext, dir, name }) => {
    freeNames();
    await saveBeside(source, ext, new Uint8Array([1, 2, 3]));
    expect(bridge.callsOf('unique_path')).toEqual([{ dir, name }]);
  });

  it('writes the data to the free variant of a taken name and resolves to that path', async () => {
    freeNames(['photo.final.webp']);
    const written = await saveBeside('/pics/photo.final.png', 'webp', new Blob([new Uint8Array([104, 105])]));
    expect(written).toBe('/pics/photo.final (1).webp');
    expect(bridge.callsOf('write_file_base64')).toEqual([{ path: '/pics/photo.final (1).webp', data: 'aGk=' }]);
  });

  it('passes a failed write on unchanged', async () => {
    freeNames();
    bridge.fail('write_file_base64', '写文件失败：Permission denied');
    await expect(saveBeside('/ro/a.png', 'jpg', new ArrayBuffer(1))).rejects.toBe('写文件失败：Permission denied');
  });
});

describe('the other file helpers', () => {
  it('read text as UTF-8 without its byte-order mark, invalid bytes replaced', async () => {
    bridge.answer('read_file_base64', bytesToBase64(new Uint8Array([0xef, 0xbb, 0xbf, 0xe5, 0xb2, 0x9a, 0xff, 0x41])));
    expect(await readTextFile('/t.txt')).toBe('岚\uFFFDA');
    expect(bridge.callsOf('read_file_base64')).toEqual([{ path: '/t.txt' }]);
  });

  it('wrap loaded bytes as a file with the given name and type', async () => {
    bridge.answer('read_file_base64', 'aGk=');
    const plain = await loadFile('/x/a.bin', 'a.bin');
    const image = await loadFile('/x/b.png', 'b.png', 'image/png');
    expect([plain.name, plain.type, plain.size]).toEqual(['a.bin', 'application/octet-stream', 2]);
    expect(image.type).toBe('image/png');
  });

  it('pass commands and their rejections through', async () => {
    bridge.answer('file_info', { name: 'a.txt', size: 12 }).answer('pick_files', []);
    expect(await fileInfo('/a.txt')).toEqual({ name: 'a.txt', size: 12 });
    expect(await pickFiles()).toEqual([]);
    bridge.fail('file_info', '读文件信息失败：No such file or directory');
    await expect(fileInfo('/gone')).rejects.toBe('读文件信息失败：No such file or directory');
  });
});
