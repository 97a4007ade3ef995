import { describe, expect, it } from 'vitest';
import { classifyText, passesFilter } from './classify';
import type { KindFilter, TextKind } from './types';

describe('classifyText', () => {
  const cases: ReadonlyArray<[string, TextKind]> = [
    // empty and blank
    ['', 'text'],
    ['  \n\t ', 'text'],
    ['hello world', 'text'],
    // json: parses, or falls through
    ['{"a": 1}', 'json'],
    ['  [1, 2, 3]  \n', 'json'],
    ['{not json', 'text'],
    ['[http://x.com]', 'text'],
    ['{ "select": 1 }', 'json'],
    // sql words need a word boundary
    ['SELECT * FROM t', 'sql'],
    ['with', 'sql'],
    ['delete;', 'sql'],
    ['selection of things', 'text'],
    ['update_all()', 'text'],
    // urls
    ['https://example.com/a', 'url'],
    ['HTTP://EXAMPLE.COM', 'url'],
    ['www.example.com', 'url'],
    ['ftp://example.com', 'text'],
    // sql is tested before url
    ['with https://example.com', 'sql'],
    // paths
    ['C:\\Users\\me', 'path'],
    ['c:\\', 'path'],
    ['C:/Users/me', 'text'],
    // colours
    ['#fff', 'color'],
    ['#A1B2C3', 'color'],
    ['#a1b2c3d4', 'color'],
    ['#abcd', 'text'],
    ['#abcdeg', 'text'],
    ['  #123456  ', 'color'],
    // code words need a word boundary
    ['npm install', 'code'],
    ['python 3', 'code'],
    ['python3', 'text'],
    ['git', 'code'],
    ['const x = 1;', 'code'],
    ['Import os', 'code'],
    ['cd..', 'code'],
    ['classic', 'text'],
    // url is tested before code
    ['www.git', 'url'],
    // a path is tested before code
    ['D:\\npm', 'path'],
  ];

  it.each(cases)('%j is %s', (text, kind) => {
    expect(classifyText(text)).toBe(kind);
  });
});

describe('passesFilter', () => {
  const cases: ReadonlyArray<[TextKind, KindFilter, boolean]> = [
    ['json', 'all', true],
    ['json', 'code', true],
    ['sql', 'code', true],
    ['code', 'code', true],
    ['json', 'text', false],
    ['url', 'url', true],
    ['url', 'code', false],
    ['text', 'text', true],
    ['path', 'color', false],
  ];

  it.each(cases)('%s with filter %s: %s', (kind, filter, passes) => {
    expect(passesFilter(kind, filter)).toBe(passes);
  });
});
