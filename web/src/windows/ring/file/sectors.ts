import { ringPoint, type RingPoint } from '../ringGeometry';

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
