import { describe, expect, it } from 'vitest';
import { chooseTriple, clusterCandidates, finderCandidates, removeSpeckles, type FinderCandidate, type FinderTriple } from './finderSearch';
import { seededRandom } from './testing/texts';

function image(rows: string[]): { pixels: Uint8Array; width: number; height: number } {
  return { pixels: Uint8Array.from(rows.join('').split('').map(Number)), width: rows[0].length, height: rows.length };
}

function rowsOf(pixels: Uint8Array, width: number): string[] {
  const rows: string[] = [];
  for (let i = 0; i < pixels.length; i += width) rows.push(Array.from(pixels.subarray(i, i + width)).join(''));
  return rows;
}

/** A finder pattern of 7 × 7 modules at `scale` pixels each, its top-left corner at (left, top). */
function drawFinder(pixels: Uint8Array, width: number, left: number, top: number, scale: number): void {
  for (let y = 0; y < 7 * scale; y++) {
    for (let x = 0; x < 7 * scale; x++) {
      const distance = Math.max(Math.abs(Math.floor(x / scale) - 3), Math.abs(Math.floor(y / scale) - 3));
      pixels[(top + y) * width + left + x] = distance === 2 ? 0 : 1;
    }
  }
}

describe('removeSpeckles', () => {
  it.each<[string, string[], string[]]>([
    ['a lone dark pixel', ['00000', '00100', '00000'], ['00000', '00000', '00000']],
    ['a lone light pixel', ['11111', '11011', '11111'], ['11111', '11111', '11111']],
    ['a pair of dark pixels', ['00000', '01100', '00000'], ['00000', '01100', '00000']],
    ['pixels on the border', ['10001', '00000', '10001'], ['10001', '00000', '10001']],
    ['a checkerboard, whose diagonal neighbours match', ['10101', '01010', '10101', '01010'], ['10101', '01010', '10101', '01010']],
    ['two lone pixels', ['000000', '010000', '000010', '000000'], ['000000', '000000', '000000', '000000']],
  ])('%s', (_label, rows, cleaned) => {
    const { pixels, width, height } = image(rows);
    expect(rowsOf(removeSpeckles(pixels, width, height), width)).toEqual(cleaned);
    expect(rowsOf(pixels, width)).toEqual(rows);
  });
});

describe('finderCandidates and clusterCandidates', () => {
  it.each([3, 4, 7])('find one finder drawn at %i pixels per module', (scale) => {
    const width = 20 * scale;
    const pixels = new Uint8Array(width * width);
    drawFinder(pixels, width, 5 * scale, 6 * scale, scale);
    const candidates = finderCandidates(pixels, width, width);
    expect(candidates.length).toBeGreaterThanOrEqual(scale);
    const clusters = clusterCandidates(candidates);
    expect(clusters).toHaveLength(1);
    expect(clusters[0].x).toBeCloseTo(8.5 * scale, 0);
    expect(clusters[0].y).toBeCloseTo(9.5 * scale, 0);
    expect(clusters[0].moduleSize).toBeCloseTo(scale, 0);
  });

  it('merges a candidate into the first cluster within its module size, a quarter of the way', () => {
    const clusters = clusterCandidates([
      { x: 10, y: 10, moduleSize: 4 },
      { x: 30, y: 10, moduleSize: 4 },
      { x: 14, y: 6, moduleSize: 8 },
      { x: 16, y: 10, moduleSize: 2 },
      { x: 17, y: 10, moduleSize: 4 },
    ]);
    expect(clusters).toEqual([
      { x: 12.25, y: 9.25, moduleSize: 4.25 },
      { x: 30, y: 10, moduleSize: 4 },
      { x: 17, y: 10, moduleSize: 4 },
    ]);
  });
});

/** The choice written out as an exhaustive search, as a second opinion on the pruned one. */
function referenceTriple(clusters: FinderCandidate[]): FinderTriple | null {
  const d = (a: FinderCandidate, b: FinderCandidate) => Math.hypot(a.x - b.x, a.y - b.y);
  let best: { score: number; corner: number; first: number; second: number } | null = null;
  const n = clusters.length;
  for (let i = 0; i < n; i++) {
    for (let j = i + 1; j < n; j++) {
      for (let k = j + 1; k < n; k++) {
        for (const [c, a, b] of [[i, j, k], [j, i, k], [k, i, j]]) {
          const d1 = d(clusters[c], clusters[a]);
          const d2 = d(clusters[c], clusters[b]);
          const leg = (d1 + d2) / 2;
          if (leg < 1) continue;
          const legError = Math.abs(d1 - d2) / leg;
          const diagonalError = Math.abs(d(clusters[a], clusters[b]) - leg * Math.SQRT2) / (leg * Math.SQRT2);
          if (legError > 0.3 || diagonalError > 0.3) continue;
          if (!best || legError + diagonalError < best.score) best = { score: legError + diagonalError, corner: c, first: a, second: b };
        }
      }
    }
  }
  if (!best) return null;
  const [corner, first, second] = [best.corner, best.first, best.second].map((i) => clusters[i]);
  const cross = (first.x - corner.x) * (second.y - corner.y) - (first.y - corner.y) * (second.x - corner.x);
  return cross >= 0 ? { corner, leg1: first, leg2: second } : { corner, leg1: second, leg2: first };
}

describe('chooseTriple', () => {
  const at = (x: number, y: number): FinderCandidate => ({ x, y, moduleSize: 3 });

  it.each<[string, FinderCandidate[], [number, number] | null]>([
    ['an upright symbol: the top-right finder is leg 1', [at(10, 10), at(110, 10), at(10, 110)], [110, 10]],
    ['a mirrored symbol: the bottom-left finder is leg 1', [at(110, 10), at(10, 10), at(10, 110)], [110, 10]],
    ['a symbol turned half round', [at(110, 110), at(10, 110), at(110, 10)], [10, 110]],
    ['legs too unequal', [at(0, 0), at(100, 0), at(0, 160)], null],
    ['two finders only', [at(0, 0), at(100, 0)], null],
    ['points closer than a pixel', [at(0, 0), at(0.5, 0), at(0, 0.5)], null],
  ])('%s', (_label, clusters, leg1) => {
    const triple = chooseTriple(clusters);
    if (leg1 === null) expect(triple).toBeNull();
    else expect([triple?.leg1.x, triple?.leg1.y]).toEqual(leg1);
  });

  it('picks the same triple as an exhaustive search, ties included', () => {
    const random = seededRandom(11);
    for (let trial = 0; trial < 40; trial++) {
      const count = 3 + Math.floor(random() * 40);
      // Points on a coarse lattice make many exactly equal scores.
      const lattice = trial % 2 === 0;
      const clusters = Array.from({ length: count }, () =>
        lattice ? at(Math.floor(random() * 6) * 20, Math.floor(random() * 6) * 20) : at(random() * 500, random() * 400),
      );
      expect(chooseTriple(clusters), `trial ${trial}`).toEqual(referenceTriple(clusters));
    }
  });
});
