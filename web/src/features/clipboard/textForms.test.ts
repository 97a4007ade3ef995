import { describe, expect, it } from 'vitest';
import { estimateBytes, lineCount, recordFingerprint, singleLine } from './textForms';

describe('recordFingerprint', () => {
  it.each([
    ['', '811c 9dc5'],
    ['a', 'e40c 292c'],
    ['Tavrin', 'b453 2629'],
    // Each UTF-16 unit is XORed in whole: these differ from a hash of the UTF-8 bytes.
    ['中文', '5132 b5ad'],
    ['é', '6c0b 6c44'],
    ['😀', 'cb31 c4b8'],
  ])('%j gives %s', (text, fingerprint) => {
    expect(recordFingerprint(text)).toBe(fingerprint);
  });
});

describe('singleLine', () => {
  it('collapses every run of white space and trims', () => {
    expect(singleLine('  a\n\n b\t\tc \r\n')).toBe('a b c');
    expect(singleLine(' \n\u3000 ')).toBe('');
  });

  it('gives the head of the whole single-line form when limited', () => {
    const texts = [
      `${' '.repeat(5000)}x${'\n'.repeat(3000)}y${' z'.repeat(4000)}`,
      'word '.repeat(20000),
      `${'ab\n'.repeat(100)}${' '.repeat(900)}`,
      'short text',
    ];
    for (const text of texts) {
      for (const limit of [1, 7, 48, 240]) expect(singleLine(text, limit)).toBe(singleLine(text).slice(0, limit));
    }
  });
});

describe('estimateBytes and lineCount', () => {
  it('counts 3 bytes for a unit above 127', () => {
    expect(estimateBytes('')).toBe(0);
    expect(estimateBytes('ab\u007f')).toBe(3);
    expect(estimateBytes('中é')).toBe(6);
    expect(estimateBytes('😀')).toBe(6);
  });

  it('counts the pieces between line feeds', () => {
    expect(lineCount('')).toBe(1);
    expect(lineCount('a\nb')).toBe(2);
    expect(lineCount('a\r\nb\n')).toBe(3);
  });
});
