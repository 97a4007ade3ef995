// Reading one candidate grid: the symbol's modules sampled through a perspective transform from
// four image points, then format, version, codewords, error correction and segments.

import { applyMask, formatCheckHolds, formatCode, formatMaskBits, formatPositions, moduleOrder, versionCheckHolds, versionPositions } from './qrLayout';
import { parseSegments } from './qrSegments';
import { blockCount, ecCodewords, ecLevelFormatBits, ecLevels, symbolSize, totalCodewords, type EcLevel } from './qrTables';
import { rsDecode } from './rsDecode';

export interface Point {
  x: number;
  y: number;
}

export interface QrReadResult {
  text: string;
  ecLevel: EcLevel;
  version: number;
}

export interface BinaryImage {
  width: number;
  height: number;
  /** One flag per pixel, 1 = dark; positions outside read as light. */
  pixels: Uint8Array;
}

/**
 * A perspective transform from the unit square as its coefficients a b c d e f g h:
 * x = (a u + b v + c) / (g u + h v + 1), y = (d u + e v + f) / (g u + h v + 1).
 */
export type Transform = Float64Array;

export function transformPoint(t: Transform, u: number, v: number): Point {
  const denominator = t[6] * u + t[7] * v + 1;
  if (Math.abs(denominator) < 1e-12) return { x: 0, y: 0 };
  return { x: (t[0] * u + t[1] * v + t[2]) / denominator, y: (t[3] * u + t[4] * v + t[5]) / denominator };
}

/**
 * The perspective transform taking the unit square's corners (0, 0), (1, 0), (1, 1), (0, 1) to
 * four points, or null when they are degenerate.
 */
export function squareToQuad(points: readonly [Point, Point, Point, Point]): Transform | null {
  const unit: [number, number][] = [[0, 0], [1, 0], [1, 1], [0, 1]];
  const rows: number[][] = [];
  // Unknowns a b c d e f g h of x = (a u + b v + c) / (g u + h v + 1), y likewise with d e f.
  unit.forEach(([u, v], i) => {
    const { x, y } = points[i];
    rows.push([u, v, 1, 0, 0, 0, -u * x, -v * x, x]);
    rows.push([0, 0, 0, u, v, 1, -u * y, -v * y, y]);
  });
  for (let column = 0; column < 8; column++) {
    let pivot = column;
    for (let r = column + 1; r < 8; r++) if (Math.abs(rows[r][column]) > Math.abs(rows[pivot][column])) pivot = r;
    if (Math.abs(rows[pivot][column]) < 1e-9) return null;
    [rows[column], rows[pivot]] = [rows[pivot], rows[column]];
    const lead = rows[column][column];
    for (let k = column; k <= 8; k++) rows[column][k] /= lead;
    for (let r = 0; r < 8; r++) {
      if (r === column || rows[r][column] === 0) continue;
      const factor = rows[r][column];
      for (let k = column; k <= 8; k++) rows[r][k] -= factor * rows[column][k];
    }
  }
  return Float64Array.from(rows, (row) => row[8]);
}

/**
 * Samples every module of a symbol of `size` modules, the finder centres (modules 3 and
 * size - 4) falling on the transform of the unit square's corners. Below a pitch of 3 pixels one
 * pixel is read per module; otherwise a 3 × 3 pattern a quarter pitch apart, dark by majority.
 */
export function sampleGrid(image: BinaryImage, t: Transform, size: number, pitch: number): Uint8Array {
  const { width, height, pixels } = image;
  const grid = new Uint8Array(size * size);
  const span = size - 7;
  const reach = pitch < 3 ? 0 : 0.25 * pitch;
  const steps = pitch < 3 ? 1 : 3;
  for (let y = 0; y < size; y++) {
    const v = (y - 3) / span;
    for (let x = 0; x < size; x++) {
      const u = (x - 3) / span;
      const denominator = t[6] * u + t[7] * v + 1;
      let px = 0;
      let py = 0;
      if (Math.abs(denominator) >= 1e-12) {
        px = (t[0] * u + t[1] * v + t[2]) / denominator;
        py = (t[3] * u + t[4] * v + t[5]) / denominator;
      }
      let inside = 0;
      let dark = 0;
      for (let sy = 0; sy < steps; sy++) {
        const row = Math.round(py + (sy - (steps >> 1)) * reach);
        if (row < 0 || row >= height) continue;
        for (let sx = 0; sx < steps; sx++) {
          const column = Math.round(px + (sx - (steps >> 1)) * reach);
          if (column < 0 || column >= width) continue;
          inside++;
          dark += pixels[row * width + column];
        }
      }
      grid[y * size + x] = dark * 2 > inside ? 1 : 0;
    }
  }
  return grid;
}

interface FormatReading {
  level: number;
  mask: number;
  distance: number;
}

function hammingDistance(a: number, b: number): number {
  let x = a ^ b;
  let count = 0;
  while (x) {
    x &= x - 1;
    count++;
  }
  return count;
}

/** Level index and mask of one 15-bit format copy as read, or null beyond a distance of 3. */
export function decodeFormat(bits: number): FormatReading | null {
  const unmasked = bits ^ formatMaskBits;
  if (formatCheckHolds(unmasked)) {
    return { level: ecLevelFormatBits.indexOf(unmasked >> 13), mask: (unmasked >> 10) & 7, distance: 0 };
  }
  let best: FormatReading | null = null;
  for (let level = 0; level < 4; level++) {
    for (let mask = 0; mask < 8; mask++) {
      const distance = hammingDistance(bits, formatCode(ecLevelFormatBits[level], mask));
      if (distance <= 3 && (!best || distance < best.distance)) best = { level, mask, distance };
    }
  }
  return best;
}

/** Both format copies must decode; when they disagree the closer one wins, unless both are exact. */
export function readFormat(grid: Uint8Array, size: number): FormatReading | null {
  const positions = formatPositions(size);
  const copies = [0, 15].map((offset) => {
    let bits = 0;
    for (let i = 0; i < 15; i++) {
      const [x, y] = positions[offset + i];
      bits |= grid[y * size + x] << i;
    }
    return decodeFormat(bits);
  });
  const [first, second] = copies;
  if (!first || !second) return null;
  if (first.level === second.level && first.mask === second.mask) return first;
  if (first.distance === 0 && second.distance === 0) return null;
  return second.distance < first.distance ? second : first;
}

/** False only when both version copies pass their check and one names another version. */
export function versionAgrees(grid: Uint8Array, size: number, version: number): boolean {
  if (version < 7) return true;
  const positions = versionPositions(size);
  const copies = [0, 1].map((copy) => {
    let bits = 0;
    for (let i = 0; i < 18; i++) {
      const [x, y] = positions[i][copy];
      bits |= grid[y * size + x] << i;
    }
    return bits;
  });
  if (!copies.every(versionCheckHolds)) return true;
  return copies.every((bits) => bits >> 12 === version);
}

/** The data codewords of all blocks, corrected, or null when a block cannot be corrected. */
export function correctBlocks(codewords: Uint8Array, level: number, version: number): Uint8Array | null {
  const blocks = blockCount(level, version);
  const ecLength = ecCodewords(level, version);
  const total = totalCodewords(version);
  const shortLength = Math.floor(total / blocks);
  const longBlocks = total % blocks;
  const dataLengths = Array.from({ length: blocks }, (_, b) => shortLength - ecLength + (b >= blocks - longBlocks ? 1 : 0));
  const blockData = dataLengths.map((length) => new Uint8Array(length + ecLength));
  let k = 0;
  const longest = Math.max(...dataLengths);
  for (let i = 0; i < longest; i++) {
    for (let b = 0; b < blocks; b++) if (i < dataLengths[b]) blockData[b][i] = codewords[k++];
  }
  for (let i = 0; i < ecLength; i++) {
    for (let b = 0; b < blocks; b++) blockData[b][dataLengths[b] + i] = codewords[k++];
  }
  const result = new Uint8Array(dataLengths.reduce((sum, length) => sum + length, 0));
  let offset = 0;
  for (const block of blockData) {
    const data = rsDecode(block, ecLength);
    if (!data) return null;
    result.set(data, offset);
    offset += data.length;
  }
  return result;
}

/** Reads the symbol of `version` whose finder centres and fourth corner are `corners`. */
export function readGrid(
  image: BinaryImage,
  corners: readonly [Point, Point, Point, Point],
  version: number,
  pitch: number,
): QrReadResult | null {
  const transform = squareToQuad(corners);
  if (!transform) return null;
  const size = symbolSize(version);
  const grid = sampleGrid(image, transform, size, pitch);

  const format = readFormat(grid, size);
  if (!format) return null;
  if (!versionAgrees(grid, size, version)) return null;

  applyMask(grid, version, format.mask);
  const order = moduleOrder(version);
  const codewords = new Uint8Array(totalCodewords(version));
  for (let i = 0; i < codewords.length; i++) {
    let value = 0;
    for (let bit = 0; bit < 8; bit++) value = (value << 1) | grid[order[i * 8 + bit]];
    codewords[i] = value;
  }

  const data = correctBlocks(codewords, format.level, version);
  if (!data) return null;
  const text = parseSegments(data, version);
  if (text === null) return null;
  return { text, ecLevel: ecLevels[format.level], version };
}
