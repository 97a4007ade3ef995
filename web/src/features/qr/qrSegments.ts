// Parsing the data codewords of a symbol into its text: numeric, alphanumeric and byte segments
// (bytes as UTF-8) and the ECI designator for UTF-8.

import { alphanumericChars, countFieldWidth } from './qrTables';

const utf8Eci = 26;

/** Reads fields most significant bit first; bits past the end read as 0. */
class BitReader {
  private position = 0;

  constructor(private readonly bytes: Uint8Array) {}

  get remaining(): number {
    return this.bytes.length * 8 - this.position;
  }

  read(width: number): number {
    let value = 0;
    for (let i = 0; i < width; i++) {
      const index = this.position >> 3;
      const bit = index < this.bytes.length ? (this.bytes[index] >> (7 - (this.position & 7))) & 1 : 0;
      value = value * 2 + bit;
      this.position++;
    }
    return value;
  }
}

/**
 * The text of a symbol's data codewords, or null for an unsupported mode, an ECI other than
 * UTF-8 or an invalid numeric or alphanumeric value. Consecutive byte segments are decoded
 * together; invalid UTF-8 becomes U+FFFD and a byte-order mark at the start of a run is dropped.
 */
export function parseSegments(data: Uint8Array, version: number): string | null {
  const reader = new BitReader(data);
  let text = '';
  let pendingBytes: number[] = [];
  const flushBytes = () => {
    if (pendingBytes.length === 0) return;
    text += new TextDecoder('utf-8').decode(Uint8Array.from(pendingBytes));
    pendingBytes = [];
  };

  while (reader.remaining >= 4) {
    const mode = reader.read(4);
    if (mode === 0) break;
    if (mode === 7) {
      const first = reader.read(8);
      let designator: number;
      if ((first & 0x80) === 0) designator = first;
      else if ((first & 0xc0) === 0x80) designator = ((first & 0x3f) << 8) | reader.read(8);
      else designator = ((first & 0x1f) << 16) | reader.read(16);
      if (designator !== utf8Eci) return null;
    } else if (mode === 1) {
      flushBytes();
      let count = reader.read(countFieldWidth('numeric', version));
      for (; count >= 3; count -= 3) {
        const value = reader.read(10);
        if (value > 999) return null;
        text += String(value).padStart(3, '0');
      }
      if (count === 2) {
        const value = reader.read(7);
        if (value > 99) return null;
        text += String(value).padStart(2, '0');
      } else if (count === 1) {
        const value = reader.read(4);
        if (value > 9) return null;
        text += String(value);
      }
    } else if (mode === 2) {
      flushBytes();
      let count = reader.read(countFieldWidth('alphanumeric', version));
      for (; count >= 2; count -= 2) {
        const value = reader.read(11);
        if (value >= 45 * 45) return null;
        text += alphanumericChars[Math.floor(value / 45)] + alphanumericChars[value % 45];
      }
      if (count === 1) {
        const value = reader.read(6);
        if (value >= 45) return null;
        text += alphanumericChars[value];
      }
    } else if (mode === 4) {
      const count = reader.read(countFieldWidth('byte', version));
      for (let i = 0; i < count; i++) pendingBytes.push(reader.read(8));
    } else {
      return null;
    }
  }
  flushBytes();
  return text;
}
