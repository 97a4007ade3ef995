import { hiddenTools, toolCategories, toolList, type ToolCategory, type ToolInfo } from '../../tools/registry';

// The ring's drawing space: 460 x 460, centre (230, 230); angles in degrees, 0 pointing right,
// growing clockwise as on screen.

export const ringCentre = 230;

export interface Radii {
  r0: number;
  r1: number;
}

export const outerRing: Radii = { r0: 172, r1: 222 };
export const innerRing: Radii = { r0: 108, r1: 164 };
/** Degrees left between neighbouring sectors, half of it trimmed from each end. */
export const sectorGap = 1.6;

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
