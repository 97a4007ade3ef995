// Geometry of a QR symbol shared by the encoder and the reader: function patterns, the order in
// which codeword bits fill the remaining modules, the masks and the format and version codes.

import { symbolSize } from './qrTables';

/** Module grids are row-major flags: the module at column x, row y sits at y * size + x. */
export interface FunctionLayout {
  size: number;
  /** The function patterns drawn, 1 = dark; format and version areas still light. */
  modules: Uint8Array;
  /** 1 where a module belongs to a function pattern or a format or version area. */
  isFunction: Uint8Array;
}

/** Centre coordinates of the alignment patterns, ascending; empty for version 1. */
export function alignmentPositions(version: number): number[] {
  if (version === 1) return [];
  const size = symbolSize(version);
  const n = Math.floor(version / 7) + 2;
  const step = Math.floor((version * 8 + n * 3 + 5) / (n * 4 - 4)) * 2;
  const positions = [6];
  for (let i = n - 2; i >= 0; i--) positions.push(size - 7 - i * step);
  return positions;
}

const layoutCache = new Map<number, FunctionLayout>();

/** The function-pattern layout of a version; the returned arrays are shared, never change them. */
export function functionLayout(version: number): FunctionLayout {
  const cached = layoutCache.get(version);
  if (cached) return cached;
  const size = symbolSize(version);
  const modules = new Uint8Array(size * size);
  const isFunction = new Uint8Array(size * size);
  const set = (x: number, y: number, dark: boolean) => {
    modules[y * size + x] = dark ? 1 : 0;
    isFunction[y * size + x] = 1;
  };

  for (let i = 0; i < size; i++) {
    set(6, i, i % 2 === 0);
    set(i, 6, i % 2 === 0);
  }

  const finderCentres: [number, number][] = [[3, 3], [size - 4, 3], [3, size - 4]];
  for (const [cx, cy] of finderCentres) {
    for (let dy = -4; dy <= 4; dy++) {
      for (let dx = -4; dx <= 4; dx++) {
        const x = cx + dx;
        const y = cy + dy;
        if (x < 0 || y < 0 || x >= size || y >= size) continue;
        const distance = Math.max(Math.abs(dx), Math.abs(dy));
        set(x, y, distance !== 2 && distance !== 4);
      }
    }
  }

  const positions = alignmentPositions(version);
  const last = positions.length - 1;
  for (let i = 0; i <= last; i++) {
    for (let j = 0; j <= last; j++) {
      // The three corners that the finders occupy.
      if ((i === 0 && j === 0) || (i === 0 && j === last) || (i === last && j === 0)) continue;
      for (let dy = -2; dy <= 2; dy++) {
        for (let dx = -2; dx <= 2; dx++) {
          set(positions[i] + dx, positions[j] + dy, Math.max(Math.abs(dx), Math.abs(dy)) !== 1);
        }
      }
    }
  }

  for (const [x, y] of formatPositions(size)) set(x, y, false);
  set(8, size - 8, true);

  if (version >= 7) {
    for (const [[x1, y1], [x2, y2]] of versionPositions(size)) {
      set(x1, y1, false);
      set(x2, y2, false);
    }
  }

  const layout = { size, modules, isFunction };
  layoutCache.set(version, layout);
  return layout;
}

/** Every format module, as [x, y]: bit i of the first copy is entry i, of the second entry 15 + i. */
export function formatPositions(size: number): [number, number][] {
  const positions: [number, number][] = [];
  for (let i = 0; i < 15; i++) {
    if (i < 6) positions.push([8, i]);
    else if (i === 6) positions.push([8, 7]);
    else if (i === 7) positions.push([8, 8]);
    else if (i === 8) positions.push([7, 8]);
    else positions.push([14 - i, 8]);
  }
  for (let i = 0; i < 15; i++) {
    if (i < 8) positions.push([size - 1 - i, 8]);
    else positions.push([8, size - 15 + i]);
  }
  return positions;
}

/** For bit i of the version code, its place in the top-right area and in the bottom-left one. */
export function versionPositions(size: number): [[number, number], [number, number]][] {
  const positions: [[number, number], [number, number]][] = [];
  for (let i = 0; i < 18; i++) {
    const a = size - 11 + (i % 3);
    const b = Math.floor(i / 3);
    positions.push([[a, b], [b, a]]);
  }
  return positions;
}

const orderCache = new Map<number, Int32Array>();

/** Grid indices of the non-function modules in the order codeword bits are placed. */
export function moduleOrder(version: number): Int32Array {
  const cached = orderCache.get(version);
  if (cached) return cached;
  const { size, isFunction } = functionLayout(version);
  const order: number[] = [];
  for (let right = size - 1; right >= 1; right -= 2) {
    // The timing column never starts a pair.
    if (right === 6) right = 5;
    const upward = ((right + 1) & 2) === 0;
    for (let step = 0; step < size; step++) {
      const y = upward ? size - 1 - step : step;
      for (let dx = 0; dx < 2; dx++) {
        const index = y * size + right - dx;
        if (!isFunction[index]) order.push(index);
      }
    }
  }
  const result = Int32Array.from(order);
  orderCache.set(version, result);
  return result;
}

/** Whether mask `mask` inverts the module at column x, row y. */
export function maskHits(mask: number, x: number, y: number): boolean {
  switch (mask) {
    case 0: return (x + y) % 2 === 0;
    case 1: return y % 2 === 0;
    case 2: return x % 3 === 0;
    case 3: return (x + y) % 3 === 0;
    case 4: return (Math.floor(x / 3) + Math.floor(y / 2)) % 2 === 0;
    case 5: return ((x * y) % 2) + ((x * y) % 3) === 0;
    case 6: return (((x * y) % 2) + ((x * y) % 3)) % 2 === 0;
    case 7: return (((x + y) % 2) + ((x * y) % 3)) % 2 === 0;
    default: throw new Error(`mask ${mask}`);
  }
}

const maskCache = new Map<string, Int32Array>();

/** Grid indices of the non-function modules that a mask inverts. */
export function maskedIndices(version: number, mask: number): Int32Array {
  const key = `${version}/${mask}`;
  const cached = maskCache.get(key);
  if (cached) return cached;
  const { size, isFunction } = functionLayout(version);
  const hits: number[] = [];
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      if (!isFunction[y * size + x] && maskHits(mask, x, y)) hits.push(y * size + x);
    }
  }
  const result = Int32Array.from(hits);
  maskCache.set(key, result);
  return result;
}

const planeCache = new Map<number, Uint8Array>();

/** For every module, bit m set when mask m inverts it (never on function modules). */
export function maskPlanes(version: number): Uint8Array {
  const cached = planeCache.get(version);
  if (cached) return cached;
  const size = symbolSize(version);
  const planes = new Uint8Array(size * size);
  for (let mask = 0; mask < 8; mask++) {
    const hits = maskedIndices(version, mask);
    for (let i = 0; i < hits.length; i++) planes[hits[i]] |= 1 << mask;
  }
  planeCache.set(version, planes);
  return planes;
}

/** Inverts the modules a mask selects; applying it twice restores the grid. */
export function applyMask(modules: Uint8Array, version: number, mask: number): void {
  const hits = maskedIndices(version, mask);
  for (let i = 0; i < hits.length; i++) modules[hits[i]] ^= 1;
}

function bchRemainder(value: number, generator: number, degree: number): number {
  let remainder = value << degree;
  const top = 31 - Math.clz32(generator);
  for (let bit = 31 - Math.clz32(remainder); bit >= top; bit--) {
    if (remainder & (1 << bit)) remainder ^= generator << (bit - top);
  }
  return remainder;
}

const formatGenerator = 0x537;
const formatXor = 0x5412;
const versionGenerator = 0x1f25;

/** The 15-bit format code (after its XOR mask) of a level's two format bits and a mask. */
export function formatCode(levelBits: number, mask: number): number {
  const data = (levelBits << 3) | mask;
  return ((data << 10) | bchRemainder(data, formatGenerator, 10)) ^ formatXor;
}

/** Whether 15 unmasked format bits form a codeword of the BCH(15,5) code. */
export function formatCheckHolds(unmasked: number): boolean {
  return bchRemainder(unmasked >> 10, formatGenerator, 10) === (unmasked & 0x3ff);
}

export const formatMaskBits = formatXor;

/** The 18-bit version code of a version from 7 on. */
export function versionCode(version: number): number {
  return (version << 12) | bchRemainder(version, versionGenerator, 12);
}

/** Whether 18 bits form a codeword of the BCH(18,6) code. */
export function versionCheckHolds(bits: number): boolean {
  return bchRemainder(bits >> 12, versionGenerator, 12) === (bits & 0xfff);
}

/** Writes the format code's bits into both format areas. */
export function drawFormat(modules: Uint8Array, size: number, code: number): void {
  const positions = formatPositions(size);
  for (let i = 0; i < 30; i++) {
    const [x, y] = positions[i];
    modules[y * size + x] = (code >> (i % 15)) & 1;
  }
  modules[(size - 8) * size + 8] = 1;
}
