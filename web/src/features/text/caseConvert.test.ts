import { describe, expect, it } from 'vitest';
import { convertCase, type CaseMode } from './caseConvert';

describe('convertCase', () => {
  it.each<[CaseMode, string, string]>([
    ['title', 'hello WORLD', 'Hello World'],
    ['title', 'well-known o\'neil and/or x', "Well-Known O'Neil And/Or X"],
    ['title', '中文abc 中文 def', '中文Abc 中文 Def'],
    ['title', '3rd place, (quoted) "word"', '3rd Place, (Quoted) "Word"'],
    ['title', 'tab\there\nnew line\u3000wide', 'Tab\tHere\nNew Line\u3000Wide'],
    ['title', 'émile zola', 'émile Zola'],
    ['sentence', 'first. second! third? x', 'First. Second! Third? X'],
    ['sentence', 'a.b stays. NEXT one', 'A.b stays. Next one'],
    ['sentence', 'line one\n  line two\nline three', 'Line one\n  Line two\nLine three'],
    ['sentence', '  leading blanks', '  leading blanks'],
    ['upper', 'straße 中文 12', 'STRASSE 中文 12'],
    ['lower', 'ÀB Ç', 'àb ç'],
    ['swap', 'Hello wORLD', 'hELLO World'],
    ['swap', 'ß', 'SS'],
    ['swap', '😀a', '😀A'],
  ])('%s of %j is %j', (mode, input, output) => {
    expect(convertCase(input, mode)).toBe(output);
  });
});
