import { ringPoint, sectorGap, type RingPoint } from '../ringGeometry';

// Where the i-th of n equal sectors lies: from the top, clockwise, with the gap trimmed from
// both ends.

export interface SectorSpan {
  a0: number;
  a1: number;
  /** The middle angle, where the label sits. */
  mid: number;
}

export function sectorSpan(i: number, n: number): SectorSpan {
  const span = 360 / Math.max(1, n);
  const start = -90 + i * span;
  return { a0: start + sectorGap / 2, a1: start + span - sectorGap / 2, mid: start + span / 2 };
}

/** A label's place in CSS pixels of the 460 x 460 drawing. */
export function labelPlace(radius: number, angle: number): { left: number; top: number } {
  const point: RingPoint = ringPoint(radius, angle);
  return { left: point.x, top: point.y };
}

export const busyArcRadius = 228;

/** The busy arc's dashes: 16 % of its circumference drawn, 84 % left open. */
export function busyDashes(radius: number = busyArcRadius): string {
  const circumference = 2 * Math.PI * radius;
  return `${(circumference * 0.16).toFixed(2)} ${(circumference * 0.84).toFixed(2)}`;
}
