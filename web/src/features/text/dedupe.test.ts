import { describe, expect, it } from 'vitest';
import { dedupeLines, type DedupeOptions } from './dedupe';

describe('dedupeLines', () => {
  it.each<[string, DedupeOptions, string, string]>([
    ['trimmed keys, trimmed lines out', { trimLine: true, keepBlank: false }, ' apple\napple  \nbanana\n\napple', 'apple\nbanana'],
    ['untrimmed lines differ', { trimLine: false, keepBlank: false }, ' a\na\na ', ' a\na\na '],
    ['keep blank keeps the first blank line', { trimLine: true, keepBlank: true }, 'a\n\n \nb\n\t\nb', 'a\n\nb'],
    ['carriage returns go', { trimLine: false, keepBlank: false }, 'x\r\ny\r\nx\r\n', 'x\ny'],
    ['empty input', { trimLine: true, keepBlank: false }, '', ''],
  ])('%s', (_name, options, input, output) => {
    expect(dedupeLines(input, options)).toBe(output);
  });
});
