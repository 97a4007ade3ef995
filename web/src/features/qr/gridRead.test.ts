import { describe, expect, it } from 'vitest';
import { decodeFormat, readFormat, squareToQuad, transformPoint, versionAgrees } from './gridRead';
import { formatCode, formatPositions, versionCode, versionPositions } from './qrLayout';
import { ecLevelFormatBits, symbolSize } from './qrTables';

describe('squareToQuad', () => {
  const quad = [
    { x: 10, y: 20 },
    { x: 110, y: 30 },
    { x: 120, y: 140 },
    { x: 5, y: 115 },
  ] as const;

  it('takes the unit square’s corners to the four points and its centre to where the diagonals cross', () => {
    const t = squareToQuad(quad);
    expect(t).not.toBeNull();
    [[0, 0], [1, 0], [1, 1], [0, 1]].forEach(([u, v], i) => {
      const p = transformPoint(t!, u, v);
      expect(p.x).toBeCloseTo(quad[i].x, 9);
      expect(p.y).toBeCloseTo(quad[i].y, 9);
    });
    // Diagonals 0-2 and 1-3 cross at a point that a perspective map keeps as the centre.
    const [a, b, c, d] = quad;
    const denominator = (a.x - c.x) * (b.y - d.y) - (a.y - c.y) * (b.x - d.x);
    const s = ((a.x - b.x) * (b.y - d.y) - (a.y - b.y) * (b.x - d.x)) / denominator;
    const centre = transformPoint(t!, 0.5, 0.5);
    expect(centre.x).toBeCloseTo(a.x + s * (c.x - a.x), 9);
    expect(centre.y).toBeCloseTo(a.y + s * (c.y - a.y), 9);
  });

  it('gives nothing for points that are all the same', () => {
    const p = { x: 4, y: 4 };
    expect(squareToQuad([p, p, p, p])).toBeNull();
  });
});

describe('format reading', () => {
  const m5 = formatCode(ecLevelFormatBits[1], 5);
  const q2 = formatCode(ecLevelFormatBits[2], 2);

  it.each<[string, number, { level: number; mask: number; distance: number } | null]>([
    ['an exact code', m5, { level: 1, mask: 5, distance: 0 }],
    ['three wrong bits', m5 ^ 0b100000100000001, { level: 1, mask: 5, distance: 3 }],
    // Four wrong bits are read as nothing or as another, nearer code.
    ['four wrong bits', m5 ^ 0b100010100000001, null],
  ])('decodes %s', (_label, bits, reading) => {
    const decoded = decodeFormat(bits);
    if (reading === null) expect(decoded === null || decoded.level !== 1 || decoded.mask !== 5).toBe(true);
    else expect(decoded).toEqual(reading);
  });

  // A 15-bit word more than 3 bits away from every format code.
  const unreadable = Array.from({ length: 1 << 15 }, (_, bits) => bits).find((bits) => decodeFormat(bits) === null) ?? -1;
  const size = symbolSize(1);
  const gridWith = (first: number, second: number) => {
    const grid = new Uint8Array(size * size);
    formatPositions(size).forEach(([x, y], i) => {
      grid[y * size + x] = ((i < 15 ? first : second) >> i % 15) & 1;
    });
    return grid;
  };

  it.each<[string, number, number, { level: number; mask: number } | null]>([
    ['two equal copies', m5, m5, { level: 1, mask: 5 }],
    ['a damaged first copy', m5 ^ 0b11, m5, { level: 1, mask: 5 }],
    ['two exact copies that disagree', m5, q2, null],
    ['a nearer second copy', m5 ^ 0b111, q2 ^ 0b1, { level: 2, mask: 2 }],
    ['copies equally near, the first wins', m5 ^ 0b11, q2 ^ 0b11, { level: 1, mask: 5 }],
    ['an unreadable second copy', m5, unreadable, null],
  ])('%s', (_label, first, second, reading) => {
    const format = readFormat(gridWith(first, second), size);
    if (reading === null) expect(format).toBeNull();
    else expect(format).toMatchObject(reading);
  });
});

describe('version check', () => {
  const size = symbolSize(9);
  const gridWith = (first: number, second: number) => {
    const grid = new Uint8Array(size * size);
    versionPositions(size).forEach(([[x1, y1], [x2, y2]], i) => {
      grid[y1 * size + x1] = (first >> i) & 1;
      grid[y2 * size + x2] = (second >> i) & 1;
    });
    return grid;
  };

  it.each<[string, number, number, boolean]>([
    ['both copies name the version', versionCode(9), versionCode(9), true],
    ['both copies name another version', versionCode(10), versionCode(10), false],
    ['one copy names another version', versionCode(9), versionCode(10), false],
    ['only one copy passes its check', versionCode(10), versionCode(10) ^ 1, true],
    ['neither copy passes its check', versionCode(10) ^ 2, versionCode(10) ^ 1, true],
  ])('%s', (_label, first, second, agrees) => {
    expect(versionAgrees(gridWith(first, second), size, 9)).toBe(agrees);
  });

  it('is not asked below version 7', () => {
    expect(versionAgrees(new Uint8Array(25 * 25), 25, 2)).toBe(true);
  });
});
