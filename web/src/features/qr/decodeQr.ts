// The QR code reader: finds one symbol in RGBA pixels and returns its text, or null.

import { binarize, toGrey } from './binarize';
import { chooseTriple, clusterCandidates, finderCandidates, removeSpeckles, type FinderTriple } from './finderSearch';
import { readGrid, type BinaryImage, type Point, type QrReadResult } from './gridRead';
import { symbolSize } from './qrTables';

export type { QrReadResult } from './gridRead';

/** Pixel data as a canvas gives it: four bytes per pixel (red, green, blue, alpha), row-major. */
export interface QrPixels {
  width: number;
  height: number;
  data: ArrayLike<number> | null | undefined;
}

// Where the fourth corner may lie, in module pitches from the parallelogram's corner.
const cornerOffsets: readonly [number, number][] = [
  [0, 0], [1, 0], [-1, 0], [0, 1], [0, -1], [1, 1], [-1, -1], [1, -1], [-1, 1],
  [2, 0], [-2, 0], [0, 2], [0, -2], [2, 2], [-2, -2], [2, -2], [-2, 2],
  [3, 0], [-3, 0], [0, 3], [0, -3],
];

function distance(a: Point, b: Point): number {
  return Math.hypot(a.x - b.x, a.y - b.y);
}

/** Tries both orientations, the estimated version and its neighbours, and shifted fourth corners. */
function readFromFinders(image: BinaryImage, triple: FinderTriple): QrReadResult | null {
  const { corner, leg1, leg2 } = triple;
  const sizes = [corner, leg1, leg2].map((f) => f.moduleSize).filter((s) => s > 0);
  const moduleSize = sizes.length ? sizes.reduce((sum, s) => sum + s, 0) / sizes.length : 1;
  const leg = (distance(corner, leg1) + distance(corner, leg2)) / 2;
  const estimate = Math.round((leg / moduleSize - 10) / 4);
  const versions: number[] = [];
  for (const v of [estimate, estimate - 1, estimate + 1]) if (v >= 1 && v <= 40 && !versions.includes(v)) versions.push(v);
  const fourth = { x: leg1.x + leg2.x - corner.x, y: leg1.y + leg2.y - corner.y };

  for (const [a, b] of [[leg1, leg2], [leg2, leg1]]) {
    for (const version of versions) {
      const pitch = leg / (symbolSize(version) - 7);
      for (const [dx, dy] of cornerOffsets) {
        const shifted = { x: fourth.x + dx * pitch, y: fourth.y + dy * pitch };
        const result = readGrid(image, [corner, a, shifted, b], version, pitch);
        if (result) return result;
      }
    }
  }
  return null;
}

/** The text of the one QR code in the image, or null when none can be read. Never throws. */
export function decodeQr(pixels: QrPixels): QrReadResult | null {
  try {
    const { width, height, data } = pixels;
    if (!(width > 0) || !(height > 0) || !data || data.length < width * height * 4) return null;
    const grey = toGrey(data, width, height);
    const binary = binarize(grey, width, height);
    const clean = removeSpeckles(binary, width, height);
    const clusters = clusterCandidates(finderCandidates(clean, width, height));
    const triple = chooseTriple(clusters);
    if (!triple) return null;
    return readFromFinders({ width, height, pixels: binary }, triple);
  } catch {
    return null;
  }
}
