// From RGBA pixels to a binary image (1 = dark): a grey image, a threshold from the mean of
// nearby 8 × 8 blocks, and the image-wide Otsu threshold as a floor and as a fallback.

const blockSide = 8;

const littleEndian = new Uint8Array(new Uint32Array([1]).buffer)[0] === 1;

/** One byte per pixel: (77 R + 150 G + 29 B) >> 8; alpha is ignored. */
export function toGrey(data: ArrayLike<number>, width: number, height: number): Uint8Array {
  const count = width * height;
  const grey = new Uint8Array(count);
  if (littleEndian && (data instanceof Uint8ClampedArray || data instanceof Uint8Array) && data.byteOffset % 4 === 0) {
    // One read per pixel instead of three.
    const words = new Uint32Array(data.buffer, data.byteOffset, count);
    for (let i = 0; i < count; i++) {
      const w = words[i];
      grey[i] = (77 * (w & 0xff) + 150 * ((w >>> 8) & 0xff) + 29 * ((w >>> 16) & 0xff)) >> 8;
    }
    return grey;
  }
  for (let i = 0, p = 0; i < count; i++, p += 4) {
    grey[i] = (77 * data[p] + 150 * data[p + 1] + 29 * data[p + 2]) >> 8;
  }
  return grey;
}

/** The grey level that best separates the image into two classes (0 when none does). */
export function otsuThreshold(grey: Uint8Array): number {
  const histogram = new Int32Array(256);
  for (let i = 0; i < grey.length; i++) histogram[grey[i]]++;
  return otsuFromHistogram(histogram);
}

/**
 * For every level t in order, the between-class value weight₀ × weight₁ × (mean₀ − mean₁)² of
 * the levels up to t and above it; an empty lower class is skipped, an empty upper class ends
 * the scan. The largest value wins, the first on a tie.
 */
function otsuFromHistogram(histogram: Int32Array): number {
  let total = 0;
  let sum = 0;
  for (let level = 0; level < 256; level++) {
    total += histogram[level];
    sum += level * histogram[level];
  }
  let weightBelow = 0;
  let sumBelow = 0;
  let best = 0;
  let bestValue = -1;
  for (let level = 0; level < 256; level++) {
    weightBelow += histogram[level];
    sumBelow += level * histogram[level];
    if (weightBelow === 0) continue;
    const weightAbove = total - weightBelow;
    if (weightAbove === 0) break;
    const meanBelow = sumBelow / weightBelow;
    const meanAbove = (sum - sumBelow) / weightAbove;
    const value = weightBelow * weightAbove * (meanBelow - meanAbove) * (meanBelow - meanAbove);
    if (value > bestValue) {
      bestValue = value;
      best = level;
    }
  }
  return best;
}

function thresholdImage(grey: Uint8Array, threshold: number): Uint8Array {
  const binary = new Uint8Array(grey.length);
  for (let i = 0; i < grey.length; i++) binary[i] = grey[i] <= threshold ? 1 : 0;
  return binary;
}

/**
 * A pixel is dark when its grey level is at most the larger of 0.85 × the mean of its own block
 * and the blocks left, above and above-left of it, and half the Otsu threshold. When that makes
 * almost nothing or most of the image dark, the plain Otsu threshold is used instead.
 */
export function binarize(grey: Uint8Array, width: number, height: number): Uint8Array {
  const blocksX = Math.ceil(width / blockSide);
  const blocksY = Math.ceil(height / blockSide);
  // One pass gathers the histogram for the Otsu threshold and the sum of every block.
  const histogram = new Int32Array(256);
  const sums = new Float64Array(blocksX * blocksY);
  for (let y = 0; y < height; y++) {
    const blockRow = (y >> 3) * blocksX;
    const row = y * width;
    for (let bx = 0; bx < blocksX; bx++) {
      const end = row + Math.min(width, (bx + 1) * blockSide);
      let sum = 0;
      for (let i = row + bx * blockSide; i < end; i++) {
        const level = grey[i];
        sum += level;
        histogram[level]++;
      }
      sums[blockRow + bx] += sum;
    }
  }
  const otsu = otsuFromHistogram(histogram);
  const means = new Float64Array(blocksX * blocksY);
  for (let by = 0; by < blocksY; by++) {
    const rows = Math.min(height, (by + 1) * blockSide) - by * blockSide;
    for (let bx = 0; bx < blocksX; bx++) {
      const columns = Math.min(width, (bx + 1) * blockSide) - bx * blockSide;
      means[by * blocksX + bx] = sums[by * blocksX + bx] / (rows * columns);
    }
  }

  // The threshold of every pixel in a block; at the left and top edges the block itself stands
  // in for the missing neighbour.
  // Grey levels are whole numbers, so "at most t" is "at most floor(t)".
  const floor = otsu / 2;
  const thresholds = new Int32Array(blocksX * blocksY);
  for (let by = 0; by < blocksY; by++) {
    const up = by > 0 ? by - 1 : by;
    for (let bx = 0; bx < blocksX; bx++) {
      const left = bx > 0 ? bx - 1 : bx;
      const mean = (means[by * blocksX + bx] + means[by * blocksX + left] + means[up * blocksX + bx] + means[up * blocksX + left]) / 4;
      thresholds[by * blocksX + bx] = Math.floor(Math.max(0.85 * mean, floor));
    }
  }

  const binary = new Uint8Array(width * height);
  let dark = 0;
  for (let y = 0; y < height; y++) {
    const blockRow = (y >> 3) * blocksX;
    const row = y * width;
    for (let bx = 0; bx < blocksX; bx++) {
      const threshold = thresholds[blockRow + bx];
      const end = row + Math.min(width, (bx + 1) * blockSide);
      for (let i = row + bx * blockSide; i < end; i++) {
        // 1 when the level is at most the threshold, without a branch.
        const isDark = 1 + ((threshold - grey[i]) >> 31);
        binary[i] = isDark;
        dark += isDark;
      }
    }
  }
  const share = dark / (width * height);
  if (share < 0.002 || share > 0.6) return thresholdImage(grey, otsu);
  return binary;
}
