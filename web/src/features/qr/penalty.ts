// The mask penalty of a module grid. The encoder scores all eight masks in one sweep: each byte
// of a packed grid holds one module under eight masks (bit m for mask m), and every rule is
// evaluated with bitwise operations on whole bytes, the counts gathered in histograms of byte
// values and split into the eight masks at the end.

/** For each bit m, the number of histogram entries with bit m set, times `weight`. */
function laneCounts(histogram: Int32Array, weight: number): number[] {
  const counts = [0, 0, 0, 0, 0, 0, 0, 0];
  for (let value = 1; value < 256; value++) {
    const count = histogram[value];
    if (count === 0) continue;
    for (let m = 0; m < 8; m++) if (value & (1 << m)) counts[m] += count * weight;
  }
  return counts;
}

/**
 * Runs of five or more and finder-like patterns along every row of a packed grid. A run scores
 * 3 on reaching five modules and 1 for each further module. A finder-like pattern (dark, light,
 * three dark, light, dark) scores 40 when the four modules before it are light and inside the
 * grid, or when the four after it are light, modules past the edge counting as light.
 */
function scanRows(grid: Uint8Array, size: number, runFifth: Int32Array, runLonger: Int32Array, finders: Int32Array): void {
  for (let row = 0; row < grid.length; row += size) {
    const end = row + size;
    // Per mask, the current run length minus one, capped at 4, in three bit planes.
    let c0 = 0;
    let c1 = 0;
    let c2 = 0;
    let previous = grid[row];
    for (let i = row + 1; i < end; i++) {
      const current = grid[i];
      const same = ~(current ^ previous) & 0xff;
      runFifth[same & ~c2 & c1 & c0]++;
      runLonger[same & c2]++;
      const n0 = ~c0 & ~c2;
      const n1 = c1 ^ c0;
      const n2 = c2 | (c1 & c0);
      c0 = n0 & same;
      c1 = n1 & same;
      c2 = n2 & same;
      previous = current;
    }

    for (let s = row; s + 7 <= end; s++) {
      const match = grid[s] & ~grid[s + 1] & grid[s + 2] & grid[s + 3] & grid[s + 4] & ~grid[s + 5] & grid[s + 6] & 0xff;
      if (match === 0) continue;
      const lightBefore = s - row >= 4 ? ~(grid[s - 4] | grid[s - 3] | grid[s - 2] | grid[s - 1]) & 0xff : 0;
      let lightAfter = 0xff;
      for (let k = s + 7; k < s + 11 && k < end; k++) lightAfter &= ~grid[k];
      finders[match & (lightBefore | lightAfter)]++;
    }
  }
}

/** The four parts of a penalty: runs, 2 × 2 squares, finder-like patterns, dark/light balance. */
export interface PenaltyParts {
  runs: number;
  squares: number;
  finders: number;
  balance: number;
}

/** The penalty parts of each of eight grids packed bitwise into one (bit m of a byte: grid m). */
export function packedPenaltyParts(packed: Uint8Array, size: number): PenaltyParts[] {
  const runFifth = new Int32Array(256);
  const runLonger = new Int32Array(256);
  const finderHits = new Int32Array(256);
  const squareHits = new Int32Array(256);
  const darkHits = new Int32Array(256);

  const transposed = new Uint8Array(size * size);
  for (let y = 0; y < size; y++) {
    for (let x = 0, i = y * size; x < size; x++, i++) transposed[x * size + y] = packed[i];
  }
  scanRows(packed, size, runFifth, runLonger, finderHits);
  scanRows(transposed, size, runFifth, runLonger, finderHits);

  for (let top = 0; top + size < packed.length; top += size) {
    const bottom = top + size;
    let a = packed[top];
    let c = packed[bottom];
    for (let x = 1; x < size; x++) {
      const b = packed[top + x];
      const d = packed[bottom + x];
      squareHits[~((a ^ b) | (a ^ c) | (a ^ d)) & 0xff]++;
      a = b;
      c = d;
    }
  }
  for (let i = 0; i < packed.length; i++) darkHits[packed[i]]++;

  const runs = laneCounts(runFifth, 3);
  const longer = laneCounts(runLonger, 1);
  const finders = laneCounts(finderHits, 40);
  const squares = laneCounts(squareHits, 3);
  const dark = laneCounts(darkHits, 1);
  const total = size * size;
  return runs.map((run, m) => ({
    runs: run + longer[m],
    squares: squares[m],
    finders: finders[m],
    balance: Math.floor((Math.abs(2 * dark[m] - total) * 10) / total) * 10,
  }));
}

export function penaltyTotal(parts: PenaltyParts): number {
  return parts.runs + parts.squares + parts.finders + parts.balance;
}

/** The penalty parts of one square grid, row-major, truthy = dark. */
export function penaltyParts(modules: ArrayLike<number | boolean>, size: number): PenaltyParts {
  const packed = new Uint8Array(size * size);
  for (let i = 0; i < packed.length; i++) packed[i] = modules[i] ? 0xff : 0;
  return packedPenaltyParts(packed, size)[0];
}

/** The penalty of one square grid, row-major, truthy = dark. */
export function maskPenalty(modules: ArrayLike<number | boolean>, size: number): number {
  return penaltyTotal(penaltyParts(modules, size));
}
