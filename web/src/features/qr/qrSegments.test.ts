import { describe, expect, it } from 'vitest';
import { parseSegments } from './qrSegments';

/**
 * Data codewords from fields written as [value, width], then (when `padTo` is given) the
 * terminator, zero bits to a whole byte and pad bytes up to `padTo` bytes.
 */
function bits(fields: [number, number][], padTo?: number): Uint8Array {
  let text = fields.map(([value, width]) => value.toString(2).padStart(width, '0')).join('');
  if (padTo !== undefined) text += '0000';
  text = text.padEnd(Math.ceil(text.length / 8) * 8, '0');
  const bytes = Array.from({ length: text.length / 8 }, (_, i) => parseInt(text.slice(i * 8, i * 8 + 8), 2));
  while (padTo !== undefined && bytes.length < padTo) bytes.push(bytes.length % 2 ? 0x11 : 0xec);
  return Uint8Array.from(bytes);
}

const byteFields = (values: number[], countWidth = 8): [number, number][] => [[4, 4], [values.length, countWidth], ...values.map((v): [number, number] => [v, 8])];
const utf8 = (text: string) => Array.from(new TextEncoder().encode(text));

describe('parseSegments', () => {
  it.each<[string, [number, number][], number, string]>([
    ['numeric groups of three, two and one', [[1, 4], [8, 10], [12, 10], [345, 10], [67, 7], [0, 4]], 1, '01234567'],
    ['numeric with a last single digit', [[1, 4], [4, 10], [7, 10], [9, 4]], 1, '0079'],
    ['alphanumeric pairs and a single', [[2, 4], [5, 9], [17 * 45 + 14, 11], [21 * 45 + 21, 11], [24, 6]], 1, 'HELLO'],
    ['alphanumeric count width at version 10', [[2, 4], [2, 11], [36 * 45 + 44, 11]], 10, ' :'],
    ['byte count width at version 27', byteFields(utf8('ok'), 16), 27, 'ok'],
    ['bytes as UTF-8', byteFields(utf8('中文 é')), 1, '中文 é'],
    ['an invalid UTF-8 byte', byteFields([0x61, 0xff, 0x62]), 1, 'a\uFFFDb'],
    ['a byte-order mark at the start of a run', byteFields([0xef, 0xbb, 0xbf, 0x61]), 1, 'a'],
    ['the designator for UTF-8 in one byte', [[7, 4], [26, 8], ...byteFields(utf8('é'))], 1, 'é'],
    ['the designator for UTF-8 in two bytes', [[7, 4], [0x80, 8], [26, 8], ...byteFields(utf8('é'))], 1, 'é'],
    ['the designator for UTF-8 in three bytes', [[7, 4], [0xc0, 8], [26, 16], ...byteFields(utf8('é'))], 1, 'é'],
    ['a character split across two byte segments', [...byteFields([0xe4, 0xb8]), ...byteFields([0xad])], 1, '中'],
    ['byte segments around a designator decoded together', [...byteFields([0xe4]), [7, 4], [26, 8], ...byteFields([0xb8, 0xad])], 1, '中'],
    [
      'a byte run ended by a numeric segment',
      [...byteFields([0xef, 0xbb, 0xbf, 0x61]), [1, 4], [1, 10], [5, 4], ...byteFields([0xef, 0xbb, 0xbf, 0x62])],
      1,
      'a5b',
    ],
    ['the terminator stops reading', [[1, 4], [1, 10], [3, 4], [0, 4], [1, 4], [1, 10], [4, 4]], 1, '3'],
    ['an empty alphanumeric segment', [[2, 4], [0, 9]], 1, ''],
  ])('%s', (_label, fields, version, text) => {
    expect(parseSegments(bits(fields, 16), version)).toBe(text);
  });

  it('stops when fewer than four bits remain', () => {
    // 4 + 10 + 7 = 21 bits of 24; the last three are not read as a mode.
    expect(parseSegments(bits([[1, 4], [2, 10], [42, 7], [0b111, 3]]), 1)).toBe('42');
  });

  it('reads bits past the end as zero', () => {
    // A count of three bytes with only one present.
    expect(parseSegments(bits([[4, 4], [3, 8], [0x41, 8]]), 1)).toBe('A\0\0');
  });

  it.each<[string, [number, number][]]>([
    ['Kanji mode', [[8, 4], [1, 8], [0x1aaa, 13]]],
    ['structured append', [[3, 4], [0, 16], ...byteFields([0x41])]],
    ['FNC1 in first position', [[5, 4], ...byteFields([0x41])]],
    ['FNC1 in second position', [[9, 4], [0x41, 8]]],
    ['another character set (ISO-8859-1)', [[7, 4], [3, 8], ...byteFields([0xe9])]],
    ['a numeric group above 999', [[1, 4], [3, 10], [1000, 10]]],
    ['an alphanumeric pair beyond the set', [[2, 4], [2, 9], [45 * 45, 11]]],
  ])('fails on %s', (_label, fields) => {
    expect(parseSegments(bits(fields, 16), 1)).toBeNull();
  });
});
