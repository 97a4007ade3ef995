// Test support: PNG files of RGBA or grey pixels, written and read back without a browser. Only
// what these tests write is read: 8-bit grey or RGBA, no interlace, no row filters.

import { deflateSync, inflateSync } from 'node:zlib';

const signature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes: Uint8Array): number {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type: string, body: Uint8Array): Buffer {
  const typed = Buffer.concat([Buffer.from(type, 'ascii'), body]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(body.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(typed));
  return Buffer.concat([length, typed, crc]);
}

const channelsOf: Readonly<Record<number, number>> = { 0: 1, 6: 4 };

/** A PNG of `data`: one byte per pixel (grey) or four (RGBA). */
export function encodePng(width: number, height: number, data: Uint8Array, colour: 'grey' | 'rgba' = 'rgba'): Buffer {
  const colourType = colour === 'grey' ? 0 : 6;
  const rowBytes = width * channelsOf[colourType];
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = colourType;
  const raw = Buffer.alloc((rowBytes + 1) * height);
  for (let y = 0; y < height; y++) raw.set(data.subarray(y * rowBytes, (y + 1) * rowBytes), y * (rowBytes + 1) + 1);
  return Buffer.concat([Buffer.from(signature), chunk('IHDR', header), chunk('IDAT', deflateSync(raw)), chunk('IEND', new Uint8Array(0))]);
}

export interface RgbaImage {
  width: number;
  height: number;
  data: Uint8ClampedArray;
}

/** The RGBA pixels of a PNG written by `encodePng`; null for anything else. */
export function decodePng(bytes: Uint8Array): RgbaImage | null {
  const file = Buffer.from(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (file.length < 8 || !signature.every((byte, i) => file[i] === byte)) return null;
  let width = 0;
  let height = 0;
  let colourType = -1;
  const compressed: Buffer[] = [];
  for (let at = 8; at + 8 <= file.length; ) {
    const length = file.readUInt32BE(at);
    const type = file.toString('ascii', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) return null;
      colourType = body[9];
    } else if (type === 'IDAT') compressed.push(body);
    at += 12 + length;
  }
  const channels = channelsOf[colourType];
  if (!channels || width === 0 || height === 0) return null;
  const raw = inflateSync(Buffer.concat(compressed));
  const rowBytes = width * channels;
  const data = new Uint8ClampedArray(width * height * 4);
  for (let y = 0; y < height; y++) {
    const row = y * (rowBytes + 1);
    if (raw[row] !== 0) return null;
    for (let x = 0; x < width; x++) {
      const from = row + 1 + x * channels;
      const to = (y * width + x) * 4;
      if (channels === 1) {
        data[to] = data[to + 1] = data[to + 2] = raw[from];
        data[to + 3] = 255;
      } else data.set(raw.subarray(from, from + 4), to);
    }
  }
  return { width, height, data };
}
