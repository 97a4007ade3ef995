import { describe, expect, it } from 'vitest';
import { charsSaved, defaultTrimOptions, trimText, type TrimOptions } from './trimText';

const off: TrimOptions = { trimLine: false, dropBlank: false, collapseSpace: false, dropAllSpace: false, trimBlankAround: false };
const messy = ' \t\n  a  b \r\n\u3000\n\tc\u3000\u3000d\n \n\n';

describe('trimText', () => {
  it.each<[string, Partial<TrimOptions>, string, string]>([
    ['defaults', defaultTrimOptions, messy, 'a  b\n\nc\u3000\u3000d'],
    ['every option off keeps the text', {}, messy, messy],
    ['trim each line only', { trimLine: true }, messy, '\na  b\n\nc\u3000\u3000d\n\n\n'],
    ['collapse keeps a single tab or ideographic space', { collapseSpace: true }, 'a \t b\tc\u3000d\u3000\u3000e', 'a b\tc\u3000d e'],
    ['remove blank lines (all white space counts)', { dropBlank: true }, 'a\n \u00a0\n\nb\r\nc', 'a\nb\nc'],
    ['trim blank lines around', { trimBlankAround: true }, ' \n\t\n  x \n\ny\n  \n \t', '  x \n\ny'],
    [
      'remove all white space ignores the blank-line options',
      { dropAllSpace: true, dropBlank: true, trimBlankAround: true },
      ' a b\r\n\tc\u3000\n\u00a0d',
      'abc\u00a0d',
    ],
    ['empty input', defaultTrimOptions, '', ''],
  ])('%s', (_name, options, input, output) => {
    expect(trimText(input, { ...off, ...options })).toBe(output);
  });

  it('counts the removed characters, never below 0', () => {
    expect(charsSaved(' a ', 'a')).toBe(2);
    expect(charsSaved('a', 'ab')).toBe(0);
  });
});
