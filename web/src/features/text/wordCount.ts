import { splitLines } from './lines';

export interface WordCounts {
  chars: number;
  charsNoSpace: number;
  words: number;
  lines: number;
  paragraphs: number;
  chinese: number;
  letters: number;
  digits: number;
}

const chineseChar = /[\u4e00-\u9fa5]/g;
// An English word may continue across single apostrophes, right single quotes or hyphens.
const englishWord = /[A-Za-z]+(?:['\u2019-][A-Za-z]+)*/g;

function countMatches(text: string, pattern: RegExp): number {
  return text.match(pattern)?.length ?? 0;
}

function codePoints(text: string): number {
  let n = 0;
  for (const _ of text) n += 1;
  return n;
}

export function countWords(text: string): WordCounts {
  const chinese = countMatches(text, chineseChar);
  return {
    chars: codePoints(text),
    charsNoSpace: codePoints(text.replace(/\s/g, '')),
    words: chinese + countMatches(text, englishWord),
    lines: text === '' ? 0 : splitLines(text).length,
    paragraphs: text.split(/\n\s*\n/).filter((piece) => piece.trim() !== '').length,
    chinese,
    letters: countMatches(text, /[A-Za-z]/g),
    digits: countMatches(text, /[0-9]/g),
  };
}
