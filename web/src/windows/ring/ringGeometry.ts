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

export interface BoxSize {
  width: number;
  height: number;
}

const degrees = (rad: number) => (rad * 180) / Math.PI;

/** The corner's direction seen from the ring's centre, turned to (-180, 180] about `mid`. */
function turnFrom(mid: number, x: number, y: number): number {
  let turn = (degrees(Math.atan2(y - ringCentre, x - ringCentre)) - mid) % 360;
  if (turn > 180) turn -= 360;
  if (turn <= -180) turn += 360;
  return turn;
}

/**
 * Whether a box centred on `centre` lies inside the sector between the band's radii and the
 * span's angles, `margin` pixels clear of its rims and borders. The inner rim is concave, so the
 * box's nearest point to the ring's centre is checked against it; a box clear of the centre
 * covers less than half a turn, so its corners bound the directions it covers.
 */
export function boxInSector(centre: RingPoint, box: BoxSize, band: Radii, span: SectorSpan, margin = 0): boolean {
  const left = centre.x - box.width / 2;
  const right = centre.x + box.width / 2;
  const top = centre.y - box.height / 2;
  const bottom = centre.y + box.height / 2;
  const nearX = Math.min(Math.max(ringCentre, left), right);
  const nearY = Math.min(Math.max(ringCentre, top), bottom);
  if (Math.hypot(nearX - ringCentre, nearY - ringCentre) < band.r0 + margin) return false;
  const half = (span.a1 - span.a0) / 2;
  const corners: ReadonlyArray<readonly [number, number]> = [
    [left, top],
    [right, top],
    [right, bottom],
    [left, bottom],
  ];
  const turns = corners.map(([x, y]) => turnFrom(span.mid, x, y));
  // Corners on both sides of the turn opposite the middle: the box spans the gap behind the sector.
  if (Math.max(...turns) - Math.min(...turns) > 180) return false;
  return corners.every(([x, y], i) => {
    const distance = Math.hypot(x - ringCentre, y - ringCentre);
    if (distance > band.r1 - margin) return false;
    // `margin` from a border line through the centre takes more angle nearer the centre.
    const keep = degrees(Math.asin(Math.min(1, margin / distance)));
    return turns[i] >= -half + keep && turns[i] <= half - keep;
  });
}

/**
 * Where the icon goes beside the text: `above` it, or `along` the ring, on the side of the
 * sector's tangent that points up (left at the very top and bottom), which suits the slanted
 * sectors where the band is too thin for the two stacked.
 */
export type IconSide = 'above' | 'along';

export interface LabelPlacement {
  /** Centres of the icon and of the text box in the drawing. */
  icon: RingPoint;
  text: RingPoint;
}

export interface LabelSpacing {
  /** Between the icon and the text. */
  gap: number;
  /** Kept clear of the sector's rims and borders. */
  margin: number;
}

const boxesApart = (a: RingPoint, sa: BoxSize, b: RingPoint, sb: BoxSize, gap: number) =>
  Math.abs(a.x - b.x) >= (sa.width + sb.width) / 2 + gap || Math.abs(a.y - b.y) >= (sa.height + sb.height) / 2 + gap;

/**
 * Places a label, an icon and a text box, in a sector: the two together centred on the label
 * point (the middle radius at the middle angle), the icon on the given side of the text. Null
 * when either would leave the sector.
 */
export function placeLabel(band: Radii, span: SectorSpan, iconSize: number, text: BoxSize, side: IconSide, spacing: LabelSpacing): LabelPlacement | null {
  const radius = (band.r0 + band.r1) / 2;
  const icon: BoxSize = { width: iconSize, height: iconSize };
  const inside = (placement: LabelPlacement) =>
    boxInSector(placement.icon, icon, band, span, spacing.margin) && boxInSector(placement.text, text, band, span, spacing.margin);
  if (side === 'above') {
    const anchor = ringPoint(radius, span.mid);
    const height = iconSize + spacing.gap + text.height;
    const placement = {
      icon: { x: anchor.x, y: anchor.y - height / 2 + iconSize / 2 },
      text: { x: anchor.x, y: anchor.y + height / 2 - text.height / 2 },
    };
    return inside(placement) ? placement : null;
  }
  // The clockwise tangent at the middle angle; the icon goes the way of it that points up.
  const rad = (span.mid * Math.PI) / 180;
  let ux = -Math.sin(rad);
  let uy = Math.cos(rad);
  const turnSign = uy < -1e-9 || (Math.abs(uy) <= 1e-9 && ux < 0) ? 1 : -1;
  ux *= turnSign;
  uy *= turnSign;
  // Each box's reach along that way, and how far apart their centres must be not to overlap.
  const textReach = (Math.abs(ux) * text.width + Math.abs(uy) * text.height) / 2;
  const iconReach = ((Math.abs(ux) + Math.abs(uy)) * iconSize) / 2;
  const apartX = Math.abs(ux) > 1e-9 ? ((text.width + iconSize) / 2 + spacing.gap) / Math.abs(ux) : Infinity;
  const apartY = Math.abs(uy) > 1e-9 ? ((text.height + iconSize) / 2 + spacing.gap) / Math.abs(uy) : Infinity;
  let apart = Math.min(apartX, apartY);
  // Both sit on the label radius, turned either way so that the pair is centred on the label
  // point; the curve can bring them a little closer than the straight tangent would.
  for (let tries = 0; tries < 64; tries += 1) {
    const textAt = (textReach - apart - iconReach) / 2;
    const placement = {
      text: ringPoint(radius, span.mid + turnSign * degrees(textAt / radius)),
      icon: ringPoint(radius, span.mid + turnSign * degrees((textAt + apart) / radius)),
    };
    if (boxesApart(placement.icon, icon, placement.text, text, spacing.gap - 1e-6)) return inside(placement) ? placement : null;
    apart += 0.5;
  }
  return null;
}

/** The widest text box of this height that `placeLabel` still fits, in whole pixels; 0 when none. */
export function widestLabelText(band: Radii, span: SectorSpan, iconSize: number, height: number, side: IconSide, spacing: LabelSpacing): number {
  const fits = (width: number) => placeLabel(band, span, iconSize, { width, height }, side, spacing) !== null;
  if (!fits(1)) return 0;
  let low = 1;
  let high = 2 * band.r1;
  while (high - low > 0.25) {
    const width = (low + high) / 2;
    if (fits(width)) low = width;
    else high = width;
  }
  return Math.floor(low);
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
