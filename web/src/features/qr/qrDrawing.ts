// Pure sizes and drawing of the panel's images: the symbol on its canvas, and the size an image
// is read at.

import type { QrSymbol } from './encodeQr';

/** Modules of light border on each side of a drawn symbol. */
export const quietModules = 4;

/** The canvas the panel aims at; large symbols never go below two pixels per module. */
const targetSide = 360;

export interface SymbolLayout {
  pixelsPerModule: number;
  /** Canvas width and height in pixels. */
  side: number;
}

export function symbolLayout(size: number): SymbolLayout {
  const modules = size + 2 * quietModules;
  const pixelsPerModule = Math.max(2, Math.floor(targetSide / modules));
  return { pixelsPerModule, side: modules * pixelsPerModule };
}

/** The part of a 2D context that drawing a symbol needs. */
export interface FillTarget {
  fillStyle: CanvasRenderingContext2D['fillStyle'];
  fillRect(x: number, y: number, width: number, height: number): void;
}

/** Paints the symbol, quiet zone included, over a canvas of `symbolLayout(symbol.size).side`. */
export function paintSymbol(target: FillTarget, symbol: QrSymbol): void {
  const { pixelsPerModule: p, side } = symbolLayout(symbol.size);
  target.fillStyle = '#ffffff';
  target.fillRect(0, 0, side, side);
  target.fillStyle = '#000000';
  for (let row = 0; row < symbol.size; row++) {
    for (let column = 0; column < symbol.size; column++) {
      if (symbol.modules[row * symbol.size + column]) {
        target.fillRect((column + quietModules) * p, (row + quietModules) * p, p, p);
      }
    }
  }
}

/** The longest side an image is read at; larger images are scaled down, smaller ones kept. */
export const readingLimit = 2000;

export function readingSize(width: number, height: number): { width: number; height: number } {
  const scale = Math.min(1, readingLimit / Math.max(width, height));
  return {
    width: Math.max(1, Math.round(width * scale)),
    height: Math.max(1, Math.round(height * scale)),
  };
}

const imageTypes: Readonly<Record<string, string>> = {
  png: 'image/png',
  jpg: 'image/jpeg',
  jpeg: 'image/jpeg',
  webp: 'image/webp',
  gif: 'image/gif',
  bmp: 'image/bmp',
};

/** The image type read for a lower-cased extension, or null for one the panel does not read. */
export function imageTypeOf(ext: string): string | null {
  return Object.prototype.hasOwnProperty.call(imageTypes, ext) ? imageTypes[ext] : null;
}
