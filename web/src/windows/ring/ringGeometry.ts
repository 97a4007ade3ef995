import { hiddenTools, toolCategories, toolList, type ToolCategory, type ToolInfo } from '../../tools/registry';

// The ring's drawing space: 460 x 460, centre (230, 230); angles in degrees, 0 pointing right,
// growing clockwise as on screen.

export const ringSize = 460;
export const ringCentre = 230;

export interface Radii {
  r0: number;
  r1: number;
}

/** The categories. */
export const outerRing: Radii = { r0: 172, r1: 222 };
/** The tools of the selected category. */
export const innerRing: Radii = { r0: 108, r1: 164 };
/** Degrees left between neighbouring sectors, half of it trimmed from each end. */
export const sectorGap = 1.6;
export const discRadius = 100;

// A dragged point counts as on the outer ring a little inside and further outside it, so a drop
// just past the rim still lands on a category.
export const dropBand: Radii = { r0: outerRing.r0 - 10, r1: outerRing.r1 + 16 };

export interface RingPoint {
  x: number;
  y: number;
}

export function ringPoint(r: number, a: number): RingPoint {
  const rad = (a * Math.PI) / 180;
  return { x: ringCentre + r * Math.cos(rad), y: ringCentre + r * Math.sin(rad) };
}

/** The outline of the annulus sector between radii r0 < r1 and angles a0 < a1. */
export function sectorPath(r0: number, r1: number, a0: number, a1: number): string {
  const p1 = ringPoint(r1, a0);
  const p2 = ringPoint(r1, a1);
  const p3 = ringPoint(r0, a1);
  const p4 = ringPoint(r0, a0);
  const large = a1 - a0 > 180 ? 1 : 0;
  return [
    `M ${p1.x} ${p1.y}`,
    `A ${r1} ${r1} 0 ${large} 1 ${p2.x} ${p2.y}`,
    `L ${p3.x} ${p3.y}`,
    `A ${r0} ${r0} 0 ${large} 0 ${p4.x} ${p4.y}`,
    'Z',
  ].join(' ');
}

export interface SectorSpan {
  a0: number;
  a1: number;
  /** The middle angle, where the label sits. */
  mid: number;
}

/** Sector `index` of `count` around the ring, from the top clockwise, less the gap (count counts as at least 1). */
export function sectorSpan(index: number, count: number): SectorSpan {
  const step = 360 / Math.max(1, count);
  const start = -90 + index * step;
  return { a0: start + sectorGap / 2, a1: start + step - sectorGap / 2, mid: start + step / 2 };
}

export interface RingCategory {
  name: ToolCategory;
  tools: ToolInfo[];
}

/** The categories in their order with their tools on the ring; categories without tools left out. */
export function ringCategories(): RingCategory[] {
  return toolCategories
    .map((name) => ({ name, tools: toolList.filter((tool) => tool.category === name && !hiddenTools.has(tool.id)) }))
    .filter((category) => category.tools.length > 0);
}

export interface BoxedElement {
  getBoundingClientRect(): { left: number; top: number; width: number; height: number };
}

/**
 * A drag position (physical pixels from the window's corner) in the drawing's coordinates, or
 * null when there is no position, no element or the element has no size.
 */
export function dropPointToRing(
  position: RingPoint | null | undefined,
  element: BoxedElement | null | undefined,
  devicePixelRatio: number = typeof window === 'undefined' ? 1 : window.devicePixelRatio,
): RingPoint | null {
  if (!position || !element) return null;
  const box = element.getBoundingClientRect();
  if (!box.width || !box.height) return null;
  const d = devicePixelRatio || 1;
  return {
    x: ((position.x / d - box.left) * ringSize) / box.width,
    y: ((position.y / d - box.top) * ringSize) / box.height,
  };
}

/** The index of the outer sector (of n) under a ring point, or -1 off the drop band. */
export function categoryIndexAt(x: number, y: number, n: number): number {
  if (n <= 0) return -1;
  const distance = Math.hypot(x - ringCentre, y - ringCentre);
  if (distance < dropBand.r0 || distance > dropBand.r1) return -1;
  const angle = ((Math.atan2(y - ringCentre, x - ringCentre) * 180) / Math.PI + 90 + 360) % 360;
  return Math.min(n - 1, Math.floor(angle / (360 / n)));
}

/** White space folded to single blanks and trimmed, then at most n characters and "…". */
export function clipPreview(text: string, n: number): string {
  const folded = text.replace(/\s+/g, ' ').trim();
  const chars = Array.from(folded);
  return chars.length > n ? `${chars.slice(0, n).join('')}…` : folded;
}
