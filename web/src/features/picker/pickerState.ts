import type { PixelColor } from '../../host/commands';
import type { Rgb } from './colorNotation';

export type { PixelColor } from '../../host/commands';

/** A colour of the panel's history. */
export interface HistoryEntry extends Rgb {
  hex: string;
}

export const historyLimit = 12;

const isChannel = (value: unknown): value is number =>
  typeof value === 'number' && Number.isInteger(value) && value >= 0 && value <= 255;
const isCoordinate = (value: unknown): value is number => typeof value === 'number' && Number.isInteger(value);

/** The event payload as a PixelColor, or null when it is not one. */
export function asPixelColor(payload: unknown): PixelColor | null {
  if (typeof payload !== 'object' || payload === null) return null;
  const { r, g, b, hex, x, y } = payload as Record<string, unknown>;
  if (!isChannel(r) || !isChannel(g) || !isChannel(b) || !isCoordinate(x) || !isCoordinate(y)) return null;
  if (typeof hex !== 'string' || !/^#[0-9A-F]{6}$/.test(hex)) return null;
  return { r, g, b, hex, x, y };
}

export function samePixel(a: PixelColor | null, b: PixelColor): boolean {
  return a !== null && a.hex === b.hex && a.x === b.x && a.y === b.y;
}

/** `entry` first, any other entry of the same hex dropped, at most `historyLimit` kept. */
export function addToHistory(history: readonly HistoryEntry[], entry: HistoryEntry): HistoryEntry[] {
  return [entry, ...history.filter((one) => one.hex !== entry.hex)].slice(0, historyLimit);
}
