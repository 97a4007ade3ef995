import { describe, expect, it } from 'vitest';
import { encodeQr } from './encodeQr';
import { applyMask, drawFormat, formatCode } from './qrLayout';
import { maskPenalty, penaltyParts, type PenaltyParts } from './penalty';
import { ecLevelFormatBits, ecLevels, type EcLevel } from './qrTables';
import { seededRandom } from './testing/texts';

function grid(rows: string[]): number[] {
  return rows.join('').split('').map(Number);
}

/** A square grid, all light except one row (or column) set to `line`. */
function lineGrid(line: string, asColumn: boolean): number[] {
  const size = line.length;
  const modules = new Array<number>(size * size).fill(0);
  const middle = Math.floor(size / 2);
  for (let i = 0; i < size; i++) modules[asColumn ? i * size + middle : middle * size + i] = Number(line[i]);
  return modules;
}

/** The rules written out module by module, as a second opinion on the packed implementation. */
function referenceParts(modules: number[], size: number): PenaltyParts {
  const at = (x: number, y: number) => modules[y * size + x];
  const lines: number[][] = [];
  for (let y = 0; y < size; y++) lines.push(Array.from({ length: size }, (_, x) => at(x, y)));
  for (let x = 0; x < size; x++) lines.push(Array.from({ length: size }, (_, y) => at(x, y)));
  let runs = 0;
  let finders = 0;
  const pattern = [1, 0, 1, 1, 1, 0, 1];
  for (const line of lines) {
    let length = 1;
    for (let i = 1; i <= size; i++) {
      if (i < size && line[i] === line[i - 1]) length++;
      else {
        if (length >= 5) runs += 3 + length - 5;
        length = 1;
      }
    }
    for (let s = 0; s + 7 <= size; s++) {
      if (!pattern.every((p, k) => line[s + k] === p)) continue;
      const before = s >= 4 && [1, 2, 3, 4].every((k) => line[s - k] === 0);
      const after = [7, 8, 9, 10].every((k) => s + k >= size || line[s + k] === 0);
      if (before || after) finders += 40;
    }
  }
  let squares = 0;
  for (let y = 0; y + 1 < size; y++) {
    for (let x = 0; x + 1 < size; x++) {
      const c = at(x, y);
      if (at(x + 1, y) === c && at(x, y + 1) === c && at(x + 1, y + 1) === c) squares += 3;
    }
  }
  const dark = modules.reduce((sum, m) => sum + m, 0);
  const total = size * size;
  return { runs, squares, finders, balance: Math.floor((Math.abs(2 * dark - total) * 10) / total) * 10 };
}

describe('penalty rules on fixed grids', () => {
  it.each<[string, number[], number, PenaltyParts]>([
    ['all light 5 × 5', grid(['00000', '00000', '00000', '00000', '00000']), 5, { runs: 30, squares: 48, finders: 0, balance: 100 }],
    ['all dark 5 × 5', grid(['11111', '11111', '11111', '11111', '11111']), 5, { runs: 30, squares: 48, finders: 0, balance: 100 }],
    ['checkerboard 6 × 6', grid(['101010', '010101', '101010', '010101', '101010', '010101']), 6, { runs: 0, squares: 0, finders: 0, balance: 0 }],
    ['dark and light rows 6 × 6', grid(['111111', '000000', '111111', '000000', '111111', '000000']), 6, { runs: 24, squares: 0, finders: 0, balance: 0 }],
    ['dark left half 6 × 6', grid(['111000', '111000', '111000', '111000', '111000', '111000']), 6, { runs: 24, squares: 60, finders: 0, balance: 0 }],
    // 12 dark of 36: |24 - 36| × 10 ÷ 36 = 3.3 → 30.
    ['a third dark 6 × 6', grid(['100100', '010010', '001001', '100100', '010010', '001001']), 6, { runs: 0, squares: 0, finders: 0, balance: 30 }],
    // 9 dark of 25: |18 - 25| × 10 ÷ 25 = 2.8 → 20; a run of five in the middle row and column;
    // a light 2 × 2 square in each corner.
    ['a dark cross 5 × 5', grid(['00100', '00100', '11111', '00100', '00100']), 5, { runs: 6, squares: 12, finders: 0, balance: 20 }],
    // Runs of 7 (3 + 2), 6 (3 + 1) and 4 (nothing) in the first row.
    ['runs of 7, 6 and 4', grid(['11111110000001111', ...Array.from({ length: 16 }, (_, y) => (y % 2 ? '10101010101010101' : '01010101010101010'))]), 17, { runs: 9, squares: 0, finders: 0, balance: 0 }],
  ])('%s', (_label, modules, size, parts) => {
    expect(penaltyParts(modules, size)).toEqual(parts);
    expect(maskPenalty(modules, size)).toBe(parts.runs + parts.squares + parts.finders + parts.balance);
  });

  // Four light modules before the pattern count only inside the grid; after it, modules past the
  // edge count as light. A pattern with light on both sides counts once.
  it.each<[string, string, number]>([
    ['light on both sides', '000010111010000', 40],
    ['at the start, light after', '101110100000000', 40],
    ['at the end, light before', '000000001011101', 40],
    ['light after running past the edge', '111111011101000', 40],
    ['only three light modules before the start', '000101110111111', 0],
    ['no light side', '010010111010100', 0],
    ['two patterns, the second light after', '101110101011101', 40],
  ])('finder-like pattern, %s', (_label, line, score) => {
    expect(penaltyParts(lineGrid(line, false), line.length).finders).toBe(score);
    expect(penaltyParts(lineGrid(line, true), line.length).finders).toBe(score);
  });

  it('agrees with the rules written out module by module on random grids', () => {
    const random = seededRandom(7);
    for (const [size, density] of [[21, 0.5], [25, 0.3], [45, 0.5], [57, 0.7], [11, 0.5]]) {
      for (let trial = 0; trial < 6; trial++) {
        const modules = Array.from({ length: size * size }, () => (random() < density ? 1 : 0));
        expect(penaltyParts(modules, size), `size ${size} trial ${trial}`).toEqual(referenceParts(modules, size));
      }
    }
  });
});

describe('mask choice', () => {
  it.each<[string, EcLevel]>([
    ['HELLO WORLD', 'Q'],
    ['https://example.com/some/path?q=1', 'M'],
    ['0123456789'.repeat(30), 'L'],
    ['二维码 mask choice', 'H'],
    ['x'.repeat(300), 'M'],
  ])('%s at %s takes the mask with the lowest penalty, the lower number on a tie', (text, level) => {
    const symbol = encodeQr(text, level);
    const { size, version } = symbol;
    const levelBits = ecLevelFormatBits[ecLevels.indexOf(level)];
    const unmasked = Uint8Array.from(symbol.modules, (dark) => (dark ? 1 : 0));
    applyMask(unmasked, version, symbol.mask);
    const penalties = [0, 1, 2, 3, 4, 5, 6, 7].map((mask) => {
      const trial = unmasked.slice();
      applyMask(trial, version, mask);
      drawFormat(trial, size, formatCode(levelBits, mask));
      const parts = referenceParts(Array.from(trial), size);
      return parts.runs + parts.squares + parts.finders + parts.balance;
    });
    expect(symbol.mask).toBe(penalties.indexOf(Math.min(...penalties)));
  });
});
