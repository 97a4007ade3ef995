// Finding the three finder patterns of a symbol in a binary image (1 = dark): rows are scanned
// for runs in the proportions 1:1:3:1:1, each hit is checked vertically, nearby hits are merged,
// and the three merged finders that best form a right isosceles triangle are chosen.

export interface FinderCandidate {
  /** Centre in pixels, fractional. */
  x: number;
  y: number;
  /** Pixels per module. */
  moduleSize: number;
}

export interface FinderTriple {
  /** The finder at the symbol's corner, between the other two. */
  corner: FinderCandidate;
  leg1: FinderCandidate;
  leg2: FinderCandidate;
}

/**
 * A copy in which every interior pixel that differs from all eight neighbours takes the other
 * value; the neighbours are read from the copy as it is being changed, in raster order.
 */
export function removeSpeckles(binary: Uint8Array, width: number, height: number): Uint8Array {
  const clean = binary.slice();
  for (let y = 1; y < height - 1; y++) {
    for (let x = 1, i = y * width + 1; x < width - 1; x++, i++) {
      const v = clean[i];
      const above = i - width;
      const below = i + width;
      // Same-row neighbours first: they settle most pixels.
      if (
        clean[i - 1] !== v && clean[i + 1] !== v &&
        clean[above] !== v && clean[below] !== v &&
        clean[above - 1] !== v && clean[above + 1] !== v &&
        clean[below - 1] !== v && clean[below + 1] !== v
      ) {
        clean[i] = v ^ 1;
      }
    }
  }
  return clean;
}

/**
 * The vertical check through (x, y): the dark run there and, above and below it, a light and a
 * dark run, in the proportions 1:1:3:1:1. Returns the run's vertical centre and the pixels per
 * module, or null.
 */
function checkVertical(image: Uint8Array, width: number, height: number, x: number, y: number): { centre: number; unit: number } | null {
  if (image[y * width + x] !== 1) return null;
  let top = y;
  while (top > 0 && image[(top - 1) * width + x] === 1) top--;
  let bottom = y;
  while (bottom < height - 1 && image[(bottom + 1) * width + x] === 1) bottom++;
  const centreRun = bottom - top + 1;
  // No outer run longer than the centre run plus 2 can pass the proportions below, so the scans
  // stop there.
  const limit = centreRun + 3;

  const runLength = (from: number, step: number, colour: number): number => {
    let length = 0;
    for (let row = from; row >= 0 && row < height && length < limit && image[row * width + x] === colour; row += step) length++;
    return length;
  };
  const lightAbove = runLength(top - 1, -1, 0);
  const darkAbove = runLength(top - 1 - lightAbove, -1, 1);
  const lightBelow = runLength(bottom + 1, 1, 0);
  const darkBelow = runLength(bottom + 1 + lightBelow, 1, 1);

  const total = centreRun + lightAbove + darkAbove + lightBelow + darkBelow;
  if (total < 7) return null;
  const unit = total / 7;
  const tolerance = unit / 2 + 0.5;
  if (Math.abs(centreRun - 3 * unit) > 3 * tolerance) return null;
  for (const run of [lightAbove, darkAbove, lightBelow, darkBelow]) {
    if (Math.abs(run - unit) > tolerance) return null;
  }
  return { centre: (top + bottom + 1) / 2, unit };
}

/** Every position where a row and a column cross a finder-like pattern, in raster order. */
export function finderCandidates(image: Uint8Array, width: number, height: number): FinderCandidate[] {
  const candidates: FinderCandidate[] = [];
  const runStarts = new Int32Array(width + 1);
  const runWidths = new Int32Array(width + 1);
  for (let y = 0; y < height; y++) {
    const row = y * width;
    let runs = 0;
    let start = 0;
    for (let x = 1; x <= width; x++) {
      if (x < width && image[row + x] === image[row + x - 1]) continue;
      runStarts[runs] = start;
      runWidths[runs] = x - start;
      runs++;
      start = x;
    }
    for (let r = image[row] === 1 ? 0 : 1; r + 4 < runs; r += 2) {
      const total = runWidths[r] + runWidths[r + 1] + runWidths[r + 2] + runWidths[r + 3] + runWidths[r + 4];
      if (total < 7) continue;
      const unit = total / 7;
      const tolerance = unit / 2;
      if (
        Math.abs(runWidths[r] - unit) > tolerance ||
        Math.abs(runWidths[r + 1] - unit) > tolerance ||
        Math.abs(runWidths[r + 2] - 3 * unit) > 3 * tolerance ||
        Math.abs(runWidths[r + 3] - unit) > tolerance ||
        Math.abs(runWidths[r + 4] - unit) > tolerance
      ) {
        continue;
      }
      const middleStart = runStarts[r + 2];
      const middleWidth = runWidths[r + 2];
      const vertical = checkVertical(image, width, height, middleStart + Math.floor((middleWidth - 1) / 2), y);
      if (!vertical) continue;
      candidates.push({ x: middleStart + middleWidth / 2, y: vertical.centre, moduleSize: (unit + vertical.unit) / 2 });
    }
  }
  return candidates;
}

/**
 * Merges candidates in the order found: each joins the first cluster whose centre lies within
 * that cluster's module size in both directions, moving it a quarter of the way towards itself.
 */
export function clusterCandidates(candidates: FinderCandidate[]): FinderCandidate[] {
  const clusters: FinderCandidate[] = [];
  for (const candidate of candidates) {
    const cluster = clusters.find(
      (c) => Math.abs(c.x - candidate.x) <= c.moduleSize && Math.abs(c.y - candidate.y) <= c.moduleSize,
    );
    if (cluster) {
      cluster.x = (3 * cluster.x + candidate.x) / 4;
      cluster.y = (3 * cluster.y + candidate.y) / 4;
      cluster.moduleSize = (3 * cluster.moduleSize + candidate.moduleSize) / 4;
    } else {
      clusters.push({ ...candidate });
    }
  }
  return clusters;
}

const maxError = 0.3;

/**
 * The largest ratio of the longer leg to the shorter one whose leg error, |d1 - d2| ÷ the mean
 * leg, is at most `error`; slightly widened so that rounding never drops a triple.
 */
function legRatio(error: number): number {
  const e = Math.min(error, maxError);
  return ((1 + e / 2) / (1 - e / 2)) * (1 + 1e-9);
}

/**
 * The three clusters that best form the corners of a symbol: two legs of about equal length
 * from the corner and a diagonal of about √2 times that length. Of every triple, each member is
 * tried as the corner; the lowest sum of the two relative errors wins, and on a tie the first in
 * the order of triples (by cluster order, corner first, second, then third member).
 */
export function chooseTriple(clusters: FinderCandidate[]): FinderTriple | null {
  const n = clusters.length;
  if (n < 3) return null;
  const distances = new Float64Array(n * n);
  for (let i = 0; i < n; i++) {
    for (let j = i + 1; j < n; j++) {
      const d = Math.hypot(clusters[i].x - clusters[j].x, clusters[i].y - clusters[j].y);
      distances[i * n + j] = d;
      distances[j * n + i] = d;
    }
  }

  let bestScore = Infinity;
  let bestKey = Infinity;
  let best: [number, number, number] = [-1, -1, -1];
  // Only legs of similar length can pass, and none whose leg error alone exceeds the best score
  // so far can win, so for each corner the others are taken in order of distance and each is
  // paired only with those at most that ratio farther.
  const others = new Int32Array(n - 1);
  const otherDistances = new Float64Array(n);
  for (let corner = 0; corner < n; corner++) {
    let m = 0;
    for (let i = 0; i < n; i++) if (i !== corner) others[m++] = i;
    for (let i = 0; i < n; i++) otherDistances[i] = distances[corner * n + i];
    others.sort((a, b) => otherDistances[a] - otherDistances[b]);
    for (let p = 0; p < m; p++) {
      const near = others[p];
      const d1 = otherDistances[near];
      const farthest = d1 * legRatio(bestScore);
      for (let q = p + 1; q < m; q++) {
        const far = others[q];
        const d2 = otherDistances[far];
        if (d2 > farthest) break;
        const leg = (d1 + d2) / 2;
        if (leg < 1) continue;
        const legError = Math.abs(d1 - d2) / leg;
        if (legError > maxError) continue;
        const diagonal = leg * Math.SQRT2;
        const diagonalError = Math.abs(distances[near * n + far] - diagonal) / diagonal;
        if (diagonalError > maxError) continue;
        const score = legError + diagonalError;
        if (score > bestScore) continue;
        const first = Math.min(near, far);
        const second = Math.max(near, far);
        const key = tripleOrderKey(corner, first, second, n);
        if (score < bestScore || key < bestKey) {
          bestScore = score;
          bestKey = key;
          best = [corner, first, second];
        }
      }
    }
  }
  if (best[0] < 0) return null;
  const [corner, first, second] = best.map((index) => clusters[index]);
  const cross = (first.x - corner.x) * (second.y - corner.y) - (first.y - corner.y) * (second.x - corner.x);
  return cross >= 0 ? { corner, leg1: first, leg2: second } : { corner, leg1: second, leg2: first };
}

/**
 * The position of (corner; first, second) in the order of an exhaustive search: unordered
 * triples i < j < k in turn, each with i, then j, then k as the corner.
 */
function tripleOrderKey(corner: number, first: number, second: number, n: number): number {
  const [i, j, k] = [corner, first, second].sort((a, b) => a - b);
  const rank = corner === i ? 0 : corner === j ? 1 : 2;
  return ((i * n + j) * n + k) * 3 + rank;
}
