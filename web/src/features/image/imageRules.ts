// The arithmetic and naming rules of the image panels, free of the page.
import { imageTypeOfExt } from '../../kit/files';

/** The compress panel's size text: bytes, then KiB with one decimal, then MiB with two. */
export function sizeText(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1048576) return `${(bytes / 1024).toFixed(1)} KB`;
  return `${(bytes / 1048576).toFixed(2)} MB`;
}

/** How much smaller the result is, in whole percent of the source (negative: it grew). */
export function savedPercent(resultSize: number, sourceSize: number): number {
  if (sourceSize <= 0) return 0;
  return Math.round((1 - resultSize / sourceSize) * 100);
}

/** The name without its last extension (a leading dot does not start one). */
export function stemOf(name: string): string {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : name;
}

export type CompressFormat = 'jpeg' | 'webp';

export function compressedName(name: string, format: CompressFormat): string {
  return `${stemOf(name)}_compressed.${format === 'jpeg' ? 'jpg' : 'webp'}`;
}

export function resizedName(name: string, width: number, height: number): string {
  return `${stemOf(name)}_${width}x${height}.png`;
}

/** A typed side length: a whole number of at least 1 (anything else counts as 1). */
export function sideOf(typed: string | number): number {
  const value = typeof typed === 'number' ? typed : Number.parseFloat(typed);
  if (!Number.isFinite(value)) return 1;
  return Math.max(1, Math.round(value));
}

export interface Size {
  width: number;
  height: number;
}

/** A new width; with the lock on, the height follows the aspect ratio (width ÷ height). */
export function withWidth(size: Size, typed: string | number, ratio: number, locked: boolean): Size {
  const width = sideOf(typed);
  return { width, height: locked ? Math.max(1, Math.round(width / ratio)) : size.height };
}

/** A new height; with the lock on, the width follows the aspect ratio. */
export function withHeight(size: Size, typed: string | number, ratio: number, locked: boolean): Size {
  const height = sideOf(typed);
  return { width: locked ? Math.max(1, Math.round(height * ratio)) : size.width, height };
}

/** The longest side sent for recognition. */
export const ocrLongestSide = 4000;

/** The size an image is drawn at for recognition: shrunk to fit 4000 px on its longer side, never enlarged. */
export function ocrSize(width: number, height: number): Size {
  const factor = Math.min(1, ocrLongestSide / Math.max(width, height, 1));
  return { width: Math.max(1, Math.round(width * factor)), height: Math.max(1, Math.round(height * factor)) };
}

/** The file type of a handed-off image by its extension; undefined leaves the loader's default. */
export function imageTypeOfName(name: string): string | undefined {
  const dot = name.lastIndexOf('.');
  const ext = dot >= 0 ? name.slice(dot + 1).toLowerCase() : '';
  return imageTypeOfExt(ext);
}

/** The last segment of a path after its last backslash or slash. */
export function baseName(path: string): string {
  return path.slice(Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
}

/** Whether a recognition failure says the chosen language's pack is missing. */
export function saysNotInstalled(text: string): boolean {
  return text.includes('没有装') || text.toLowerCase().includes('not installed');
}
