import { describe, expect, it } from 'vitest';
import { countWords, type WordCounts } from './wordCount';

const zero: WordCounts = { chars: 0, charsNoSpace: 0, words: 0, lines: 0, paragraphs: 0, chinese: 0, letters: 0, digits: 0 };

describe('countWords', () => {
  it.each<[string, Partial<WordCounts>]>([
    ['', {}],
    ['\n', { chars: 1, lines: 2 }],
    ["don't stop", { chars: 10, charsNoSpace: 9, words: 2, lines: 1, paragraphs: 1, letters: 8 }],
    ['well-known rock’n’roll a--b', { chars: 27, charsNoSpace: 25, words: 4, lines: 1, paragraphs: 1, letters: 20 }],
    ['你好 world 42', { chars: 11, charsNoSpace: 9, words: 3, lines: 1, paragraphs: 1, chinese: 2, letters: 5, digits: 2 }],
    ['one\r\ntwo\n \t\nthree\n\n\nfour', { chars: 24, charsNoSpace: 15, words: 4, lines: 7, paragraphs: 3, letters: 15 }],
    ['😀\u3000x', { chars: 3, charsNoSpace: 2, words: 1, lines: 1, paragraphs: 1, letters: 1 }],
  ])('counts %j', (text, counts) => {
    expect(countWords(text)).toEqual({ ...zero, ...counts });
  });
});
