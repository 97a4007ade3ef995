import { describe, expect, it } from 'vitest';
import {
  addFiles,
  fileOf,
  newName,
  parseStartIndex,
  previewRows,
  renamedPath,
  rowsToApply,
  startOptions,
  type RenameOptions,
} from './renamePlan';

const options = (changes: Partial<RenameOptions>): RenameOptions => ({ ...startOptions, ...changes });
const names = (paths: string[], changes: Partial<RenameOptions>) => paths.map((path, i) => newName(fileOf(path), i, options(changes)));

describe('a listed file', () => {
  it.each([
    ['/photos/photo.jpg', 'photo.jpg', 'photo', '.jpg'],
    ['/a/archive.tar.gz', 'archive.tar.gz', 'archive.tar', '.gz'],
    ['/a/.env', '.env', '.env', ''],
    ['/a/README', 'README', 'README', ''],
    ['/a/trailing.', 'trailing.', 'trailing', '.'],
    ['plain.txt', 'plain.txt', 'plain', '.txt'],
    // On this system "\" is part of a name, not a folder separator.
    ['/a/back\\slash.txt', 'back\\slash.txt', 'back\\slash', '.txt'],
  ])('%s is %s: base %s, ext %s', (path, name, base, ext) => {
    expect(fileOf(path)).toEqual({ path, name, base, ext });
  });

  it.each([
    ['/home/me/a.txt', 'b.txt', '/home/me/b.txt'],
    ['/a.txt', 'b.txt', '/b.txt'],
    ['a.txt', 'b.txt', 'b.txt'],
    ['/x/a\\b.txt', 'c.txt', '/x/c.txt'],
  ])('%s renamed to %s is %s', (path, name, expected) => {
    expect(renamedPath(path, name)).toBe(expected);
  });
});

describe('new names', () => {
  it('number the prefix and suffix from the start number, with at least two digits', () => {
    expect(names(['/p/a.jpg', '/p/b.jpg'], { prefix: 'IMG_', startIndex: 1 })).toEqual(['IMG_a01.jpg', 'IMG_b02.jpg']);
    expect(names(['/p/a.jpg', '/p/b.jpg'], { prefix: 'IMG_', startIndex: 0 })).toEqual(['IMG_a.jpg', 'IMG_b.jpg']);
    expect(names(['/p/a.jpg', '/p/b.jpg'], { suffix: '_v', startIndex: 99 })).toEqual(['a_v99.jpg', 'b_v100.jpg']);
    // Without a prefix or suffix there is no number.
    expect(names(['/p/a.jpg'], { startIndex: 5 })).toEqual(['a.jpg']);
  });

  it('replace every occurrence in the base and the extension separately, letter case counting', () => {
    expect(names(['/p/a.jpg', '/p/jpg.JPG'], { find: 'jpg', replace: 'png' })).toEqual(['a.png', 'png.JPG']);
    expect(names(['/p/a-b-c.txt'], { find: '-', replace: '' })).toEqual(['abc.txt']);
    // A find across the dot matches neither part.
    expect(names(['/p/a.b'], { find: 'a.b', replace: 'x' })).toEqual(['a.b']);
    // Plain replacements are taken literally.
    expect(names(['/p/a.txt'], { find: 'a', replace: '$&$&' })).toEqual(['$&$&.txt']);
  });

  it('apply a regular expression globally with its replacement pattern, and ignore one that does not compile', () => {
    expect(names(['/p/IMG_0012.jpg'], { find: '(\\D+)_0*(\\d+)', replace: '$2-$1', useRegex: true })).toEqual(['12-IMG.jpg']);
    expect(names(['/p/a1b22.txt'], { find: '\\d', replace: '#', useRegex: true })).toEqual(['a#b##.txt']);
    expect(names(['/p/a(b.txt'], { find: 'a(', replace: 'x', useRegex: true, prefix: 'p_', startIndex: 0 })).toEqual(['p_a(b.txt']);
  });

  it.each([
    ['', 0],
    ['  ', 0],
    ['abc', 0],
    ['-3', 0],
    ['1.5', 0],
    ['0', 0],
    ['7', 7],
    [' 12 ', 12],
  ])('take the start number %j as %d', (text, value) => {
    expect(parseStartIndex(text)).toBe(value);
  });
});

describe('the preview', () => {
  const files = (paths: string[]) => paths.map(fileOf);

  it('marks every row of a shared new name as a duplicate, folders aside', () => {
    const rows = previewRows(files(['/one/a.txt', '/two/b.txt', '/two/c.txt']), options({ find: 'a', replace: 'x' }));
    expect(rows.map((row) => [row.to, row.changed, row.block])).toEqual([
      ['x.txt', true, null],
      ['b.txt', false, null],
      ['c.txt', false, null],
    ]);
    const same = previewRows(files(['/one/a.txt', '/two/b.txt']), options({ find: '[ab]', replace: 'X', useRegex: true }));
    expect(same.map((row) => row.block)).toEqual(['duplicate', 'duplicate']);
    expect(rowsToApply(same)).toEqual([]);
    const byCase = previewRows(files(['/p/a.txt', '/p/b.txt']), options({ find: 'a', replace: 'X' }));
    expect(byCase.map((row) => row.block)).toEqual([null, null]);
  });

  it("marks a new name that another listed file holds now, but not a change of the row's own letter case", () => {
    const caseOnly = previewRows(files(['/p/a.txt', '/p/b.txt']), options({ find: 'a', replace: 'A' }));
    expect(caseOnly.map((row) => [row.to, row.changed, row.block])).toEqual([
      ['A.txt', true, null],
      ['b.txt', false, null],
    ]);
    // ...unless another listed file, in any folder, holds that name.
    const elsewhere = previewRows(files(['/p/a.txt', '/q/A.TXT']), options({ find: 'a', replace: 'A' }));
    expect(elsewhere.map((row) => [row.to, row.block])).toEqual([
      ['A.txt', 'conflict'],
      ['A.TXT', null],
    ]);
    const clash = previewRows(files(['/p/a.txt', '/q/b.txt']), options({ find: 'a', replace: 'B' }));
    expect(clash.map((row) => [row.to, row.block])).toEqual([
      ['B.txt', 'conflict'],
      ['b.txt', null],
    ]);
    expect(rowsToApply(clash)).toEqual([]);
  });

  it('leaves unchanged rows unmarked and applies only changed free rows', () => {
    const rows = previewRows(files(['/p/a.txt', '/p/b.txt', '/p/c.txt']), options({ find: '[ab]', replace: 'z', useRegex: true }));
    expect(rows.map((row) => [row.from, row.to, row.changed, row.block])).toEqual([
      ['a.txt', 'z.txt', true, 'duplicate'],
      ['b.txt', 'z.txt', true, 'duplicate'],
      ['c.txt', 'c.txt', false, null],
    ]);
    const broken = previewRows(files(['/p/a.txt']), options({ find: '(', useRegex: true }));
    expect(broken.map((row) => [row.to, row.changed, row.block])).toEqual([['a.txt', false, null]]);
  });
});

describe('adding files', () => {
  it('appends the paths not listed yet, letter case aside, in their order', () => {
    const listed = addFiles([], ['/p/a.txt', '/p/b.txt']);
    expect(addFiles(listed, ['/P/A.TXT', '/p/c.txt', '/p/c.txt']).map((file) => file.path)).toEqual(['/p/a.txt', '/p/b.txt', '/p/c.txt']);
  });
});
