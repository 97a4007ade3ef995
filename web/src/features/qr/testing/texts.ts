// Test support: deterministic texts of a given mode and length.

import { alphanumericChars, countFieldWidth, dataCodewords, type QrMode } from '../qrTables';

/** A small deterministic generator of numbers in [0, 1). */
export function seededRandom(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

/** Characters (numeric, alphanumeric) or bytes (byte mode) that fit one version at one level. */
export function capacity(mode: QrMode, level: number, version: number): number {
  const bits = dataCodewords(level, version) * 8 - 4 - countFieldWidth(mode, version);
  if (mode === 'numeric') return Math.floor(bits / 10) * 3 + (bits % 10 >= 7 ? 2 : bits % 10 >= 4 ? 1 : 0);
  if (mode === 'alphanumeric') return Math.floor(bits / 11) * 2 + (bits % 11 >= 6 ? 1 : 0);
  return Math.floor(bits / 8);
}

const byteSamples = ['a', 'Z', '7', ' ', '?', 'é', 'ß', '中', '文', '→', '\u{1F600}', 'q', 'x'];

/**
 * A text in `mode` of `length` characters (numeric, alphanumeric) or UTF-8 bytes (byte mode);
 * byte-mode texts mix one- to four-byte characters and always hold a lower-case letter.
 */
export function sampleText(mode: QrMode, length: number, seed: number): string {
  const random = seededRandom(seed);
  if (mode === 'numeric') return Array.from({ length }, () => String(Math.floor(random() * 10))).join('');
  if (mode === 'alphanumeric') return Array.from({ length }, () => alphanumericChars[Math.floor(random() * 45)]).join('');
  let text = '';
  let bytes = 0;
  const encoder = new TextEncoder();
  while (bytes < length) {
    const remaining = length - bytes;
    let character = byteSamples[Math.floor(random() * byteSamples.length)];
    if (encoder.encode(character).length > remaining || (bytes === 0 && remaining > 0)) character = bytes === 0 ? 'q' : 'x';
    text += character;
    bytes += encoder.encode(character).length;
  }
  return text;
}
