// Test support: independent QR tools of the system (zbarimg, qrencode, segno, ImageMagick) and
// the small image files they exchange with our code. Test-only; needs node.

import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

export interface RunResult {
  status: number | null;
  stdout: Buffer;
  stderr: string;
}

export function run(command: string, args: string[], input?: string | Buffer): RunResult {
  const result = spawnSync(command, args, { input, maxBuffer: 256 * 1024 * 1024 });
  if (result.error) throw result.error;
  return { status: result.status, stdout: result.stdout, stderr: result.stderr.toString() };
}

/** Runs a command that must succeed and returns its standard output. */
export function runOk(command: string, args: string[], input?: string | Buffer): Buffer {
  const result = run(command, args, input);
  if (result.status !== 0) throw new Error(`${command} ${args.join(' ')} failed (${result.status}): ${result.stderr}`);
  return result.stdout;
}

export interface TempDir {
  path: string;
  file(name: string): string;
  remove(): void;
}

export function makeTempDir(): TempDir {
  const path = mkdtempSync(join(tmpdir(), 'qr-test-'));
  return { path, file: (name) => join(path, name), remove: () => rmSync(path, { recursive: true, force: true }) };
}

const crcTable = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes: Uint8Array): number {
  let c = 0xffffffff;
  for (let i = 0; i < bytes.length; i++) c = crcTable[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type: string, body: Uint8Array): Buffer {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, crc]);
}

/** An 8-bit greyscale PNG of `grey` (width × height bytes, row-major). */
export function greyPng(width: number, height: number, grey: Uint8Array): Buffer {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bit depth
  header[9] = 0; // greyscale
  const raw = Buffer.alloc((width + 1) * height);
  for (let y = 0; y < height; y++) {
    raw[y * (width + 1)] = 0; // no filter
    raw.set(grey.subarray(y * width, (y + 1) * width), y * (width + 1) + 1);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(raw)),
    chunk('IEND', new Uint8Array(0)),
  ]);
}

export interface ModuleGrid {
  size: number;
  /** Row-major, truthy = dark. */
  modules: ArrayLike<boolean | number>;
}

/** Draws a module grid with a quiet zone of `quiet` modules at `scale` pixels per module. */
export function gridImage(grid: ModuleGrid, scale: number, quiet = 4): { width: number; height: number; grey: Uint8Array } {
  const side = (grid.size + 2 * quiet) * scale;
  const grey = new Uint8Array(side * side).fill(255);
  for (let y = 0; y < grid.size; y++) {
    for (let x = 0; x < grid.size; x++) {
      if (!grid.modules[y * grid.size + x]) continue;
      for (let dy = 0; dy < scale; dy++) {
        const row = ((y + quiet) * scale + dy) * side + (x + quiet) * scale;
        grey.fill(0, row, row + scale);
      }
    }
  }
  return { width: side, height: side, grey };
}

export function writeGridPng(path: string, grid: ModuleGrid, scale: number, quiet = 4): void {
  const { width, height, grey } = gridImage(grid, scale, quiet);
  writeFileSync(path, greyPng(width, height, grey));
}

/** What zbarimg reads from an image: the payload bytes of each symbol found. */
export function zbarRead(path: string): Buffer | null {
  const result = run('zbarimg', ['--quiet', '--raw', '-Sbinary', path]);
  if (result.status !== 0) return null;
  return result.stdout;
}

export interface Pixels {
  width: number;
  height: number;
  data: Uint8Array;
}

/** The RGBA pixels of any image file ImageMagick reads. */
export function readRgba(path: string): Pixels {
  const [width, height] = runOk('identify', ['-format', '%w %h', `${path}[0]`]).toString().trim().split(' ').map(Number);
  const data = runOk('convert', [`${path}[0]`, '-depth', '8', 'rgba:-']);
  return { width, height, data: new Uint8Array(data.buffer, data.byteOffset, data.byteLength) };
}

/** ImageMagick: reads `input`, applies `options`, writes `output`. */
/** `convert`; `settings` such as -seed come before the input, so a generated one (plasma:) takes them too. */
export function magick(input: string, options: string[], output: string, settings: string[] = []): void {
  runOk('convert', [...settings, input, ...options, output]);
}

export const systemPython = '/usr/bin/python3';

export interface SegnoRequest {
  /** The payload as UTF-8 text, or as bytes in hex when `hex` is set. */
  data: string;
  hex?: boolean;
  mode?: 'numeric' | 'alphanumeric' | 'byte';
  version?: number;
  error: 'L' | 'M' | 'Q' | 'H';
  mask?: number;
  /** Write an ECI header for this encoding (segno's encoding names). */
  eci?: string;
}

const segnoScript = `
import json, sys, segno
out = []
for r in json.load(sys.stdin):
    data = bytes.fromhex(r['data']) if r.get('hex') else r['data']
    kwargs = dict(error=r['error'].lower(), boost_error=False)
    for k in ('mode', 'version', 'mask'):
        if r.get(k) is not None: kwargs[k] = r[k]
    if r.get('eci'):
        kwargs['eci'] = True
        kwargs['encoding'] = r['eci']
    q = segno.make_qr(data, **kwargs)
    rows = [''.join('1' if c else '0' for c in row) for row in q.matrix_iter(border=0)]
    out.append({'version': q.version, 'mask': q.mask, 'rows': rows})
json.dump(out, sys.stdout)
`;

export interface SegnoSymbol {
  version: number;
  mask: number;
  size: number;
  modules: boolean[];
}

/** Symbols made by segno, one per request, in one run of Python. */
export function segnoSymbols(requests: SegnoRequest[]): SegnoSymbol[] {
  const output = runOk(systemPython, ['-c', segnoScript], JSON.stringify(requests));
  const parsed = JSON.parse(output.toString()) as { version: number; mask: number; rows: string[] }[];
  return parsed.map(({ version, mask, rows }) => ({
    version,
    mask,
    size: rows.length,
    modules: rows.join('').split('').map((c) => c === '1'),
  }));
}

/** A PNG made by qrencode: 8-bit mode, `scale` pixels per module, a quiet zone of 4. */
export function qrencodePng(path: string, payload: string | Buffer, level: 'L' | 'M' | 'Q' | 'H', version: number, scale: number): void {
  runOk('qrencode', ['-8', '-l', level, '-v', String(version), '-s', String(scale), '-m', '4', '-o', path], payload);
}

/** qrencode's module grid for a text (8-bit mode, at least `version`). */
export function qrencodeGrid(text: string, level: 'L' | 'M' | 'Q' | 'H', version: number): { size: number; version: number; modules: boolean[] } {
  const rows = runOk('qrencode', ['-8', '-l', level, '-v', String(version), '-m', '0', '-t', 'ASCII'], text)
    .toString()
    .split('\n')
    .filter((line) => line.length > 0);
  // ASCII output draws each module as two characters, "#" dark.
  const size = rows.length;
  const modules = rows.flatMap((row) => Array.from({ length: size }, (_, x) => row[2 * x] === '#'));
  return { size, modules, version: (size - 17) / 4 };
}

/** RGBA pixels of a module grid drawn black on white. */
export function gridPixels(grid: ModuleGrid, scale: number, quiet = 4): Pixels {
  const { width, height, grey } = gridImage(grid, scale, quiet);
  const data = new Uint8Array(width * height * 4);
  for (let i = 0; i < grey.length; i++) {
    data[4 * i] = data[4 * i + 1] = data[4 * i + 2] = grey[i];
    data[4 * i + 3] = 255;
  }
  return { width, height, data };
}
