import {
  placeLabel,
  widestLabelText,
  type BoxSize,
  type IconSide,
  type LabelPlacement,
  type LabelSpacing,
  type Radii,
  type SectorSpan,
} from './ringGeometry';

// How the labels of one ring (an icon and a name in each sector) are set so that each stays in
// its own sector: one font size for the whole ring, the largest at which every name fits, wrapped
// over at most two lines; then shorter names when the ring has them; at the last an ellipsis.

/** The width of a text on one line at a font size, in CSS pixels. */
export type MeasureText = (text: string, fontSize: number) => number;

export interface RingLabelStyle {
  iconSize: number;
  /** Largest first. */
  fontSizes: readonly number[];
  /** Line height as a multiple of the font size. */
  lineHeight: number;
  maxLines: number;
  spacing: LabelSpacing;
}

export interface RingLabelInput {
  /** The names to show, the full one first, then shorter ones. */
  names: readonly string[];
  span: SectorSpan;
}

export interface RingLabelFit {
  /** The name shown. */
  text: string;
  fontSize: number;
  /** In pixels. */
  lineHeight: number;
  /** The text box: as wide as its widest line (or the room left for a shortened name). */
  box: BoxSize;
  placement: LabelPlacement;
  /** The name does not fit whole: it shows cut short, in these lines, the last ending in an ellipsis. */
  clipped: boolean;
  lines?: string[];
}

const sides: readonly IconSide[] = ['above', 'along'];

const isCjk = (ch: string) => /[\u2e80-\u9fff\uf900-\ufaff\uff00-\uffef]/.test(ch);
// No line may start with closing punctuation or end with opening punctuation.
const noBreakBefore = /[\u3001\u3002\uff0c\uff0e\uff1a\uff1b\uff01\uff1f\uff09\u300d\u300f\u3011\u3009\u300b)\]}、。，：；！？]/;
const noBreakAfter = /[\uff08\u300c\u300e\u3010\u3008\u300a([{]/;

/** Where a line may start inside a name, as the browser would break it: after a space or beside a CJK character. */
export function lineStarts(text: string): number[] {
  const chars = Array.from(text);
  const starts: number[] = [];
  for (let i = 1; i < chars.length; i += 1) {
    const before = chars[i - 1];
    const after = chars[i];
    if (after === ' ') continue;
    if (before === ' ' || ((isCjk(before) || isCjk(after)) && !noBreakBefore.test(after) && !noBreakAfter.test(before))) starts.push(i);
  }
  return starts;
}

/** Every way to break a name into exactly `count` lines at its line starts. */
export function lineBreaks(text: string, count: number): string[][] {
  const chars = Array.from(text);
  const starts = lineStarts(text);
  const line = (from: number, to: number) => chars.slice(from, to).join('').trim();
  const result: string[][] = [];
  const walk = (from: number, next: number, lines: string[]) => {
    if (lines.length === count - 1) {
      result.push([...lines, line(from, chars.length)]);
      return;
    }
    for (let k = next; k < starts.length; k += 1) walk(starts[k], k + 1, [...lines, line(from, starts[k])]);
  };
  if (count >= 1) walk(0, 0, []);
  return result.filter((lines) => lines.every((entry) => entry.length > 0));
}

/** A name on one line, then on each further number of lines up to `maxLines` that makes it narrower: the width of its widest line. */
export function textSettings(text: string, fontSize: number, maxLines: number, measure: MeasureText): Array<{ width: number; lines: number }> {
  const widths = new Map<string, number>();
  const widthOf = (line: string) => {
    let width = widths.get(line);
    if (width === undefined) {
      width = measure(line, fontSize);
      widths.set(line, width);
    }
    return width;
  };
  const settings = [{ width: widthOf(text), lines: 1 }];
  for (let lines = 2; lines <= maxLines; lines += 1) {
    let best = Infinity;
    for (const set of lineBreaks(text, lines)) best = Math.min(best, Math.max(...set.map(widthOf)));
    if (best < settings[settings.length - 1].width) settings.push({ width: best, lines });
  }
  return settings;
}

/** The text box of a name: a whole pixel and one more than its widest line, so the browser wraps it the same. */
const boxWidth = (width: number) => Math.ceil(width) + 1;

const lineHeightAt = (fontSize: number, style: RingLabelStyle) => Math.round(fontSize * style.lineHeight);

/** A name set whole at one size in its sector, or null when no setting fits. */
export function fitWhole(text: string, span: SectorSpan, fontSize: number, band: Radii, style: RingLabelStyle, measure: MeasureText): RingLabelFit | null {
  const lineHeight = lineHeightAt(fontSize, style);
  const settings = textSettings(text, fontSize, style.maxLines, measure);
  // The icon above the text reads best; along the ring only where the band is too thin for that.
  for (const side of sides) {
    for (const setting of settings) {
      const box = { width: boxWidth(setting.width), height: setting.lines * lineHeight };
      const placement = placeLabel(band, span, style.iconSize, box, side, style.spacing);
      if (placement) return { text, fontSize, lineHeight, box, placement, clipped: false };
    }
  }
  return null;
}

/**
 * A name cut to at most `lineCount` lines of `width`: lines filled with whole words (or CJK
 * characters) while they fit, the last one taking the rest cut short with an ellipsis.
 */
export function clipLines(text: string, width: number, lineCount: number, fontSize: number, measure: MeasureText): string[] {
  const chars = Array.from(text);
  const cuts = [0, ...lineStarts(text), chars.length];
  const piece = (from: number, to: number) => chars.slice(from, to).join('').trim();
  const fits = (line: string) => measure(line, fontSize) <= width;
  const lines: string[] = [];
  let at = 0;
  while (lines.length < lineCount - 1) {
    let end = -1;
    for (let next = at + 1; next < cuts.length && fits(piece(cuts[at], cuts[next])); next += 1) end = next;
    // A word too wide for a line of its own goes to the last line, cut there.
    if (end === -1) break;
    lines.push(piece(cuts[at], cuts[end]));
    at = end;
    if (cuts[at] >= chars.length) return lines;
  }
  const rest = Array.from(piece(cuts[at], chars.length));
  if (fits(rest.join(''))) return [...lines, rest.join('')];
  let keep = rest.length - 1;
  while (keep > 0 && !fits(`${rest.slice(0, keep).join('').trimEnd()}…`)) keep -= 1;
  return [...lines, `${rest.slice(0, keep).join('').trimEnd()}…`];
}

const shownLength = (lines: readonly string[]) => lines.reduce((sum, line) => sum + Array.from(line.replace(/…$/, '')).length, 0);

/**
 * A name that fits whole at no size: at the smallest size, cut to the lines and width that show
 * most of it in its sector, and ending in an ellipsis.
 */
export function fitClipped(text: string, span: SectorSpan, band: Radii, style: RingLabelStyle, measure: MeasureText): RingLabelFit {
  const fontSize = style.fontSizes[style.fontSizes.length - 1];
  const lineHeight = lineHeightAt(fontSize, style);
  let best: RingLabelFit | null = null;
  for (let lines = 1; lines <= style.maxLines; lines += 1) {
    for (const side of sides) {
      const room = widestLabelText(band, span, style.iconSize, lines * lineHeight, side, style.spacing);
      if (room < 2 * fontSize) continue;
      const cut = clipLines(text, room - 1, lines, fontSize, measure);
      if (best?.lines && shownLength(cut) <= shownLength(best.lines)) continue;
      // The cut lines may need less room than there is: placed again in their own box.
      const box = { width: Math.min(room, boxWidth(Math.max(...cut.map((line) => measure(line, fontSize))))), height: cut.length * lineHeight };
      const placement = placeLabel(band, span, style.iconSize, box, side, style.spacing);
      if (placement) best = { text, fontSize, lineHeight, box, placement, clipped: true, lines: cut };
    }
  }
  if (best) return best;
  // Not even two letters fit beside the icon: the icon alone, on the label point.
  const placement = placeLabel(band, span, style.iconSize, { width: 0, height: 0 }, 'above', { ...style.spacing, gap: 0 });
  const anchor = placement?.icon ?? { x: 0, y: 0 };
  return { text, fontSize, lineHeight, box: { width: 0, height: 0 }, placement: { icon: anchor, text: anchor }, clipped: true, lines: [] };
}

/**
 * Sets the labels of one ring: the first set of names (the full ones, then each shorter set in
 * turn) that fits whole in every sector at one of the font sizes, at the largest such size; when
 * none does, the full names at the smallest size, each one that still does not fit cut short.
 */
export function fitRingLabels(labels: readonly RingLabelInput[], band: Radii, style: RingLabelStyle, measure: MeasureText): RingLabelFit[] {
  const nameSets = Math.max(1, ...labels.map((label) => label.names.length));
  for (let set = 0; set < nameSets; set += 1) {
    for (const fontSize of style.fontSizes) {
      const fits: RingLabelFit[] = [];
      for (const label of labels) {
        const name = label.names[Math.min(set, label.names.length - 1)] ?? '';
        const fit = fitWhole(name, label.span, fontSize, band, style, measure);
        if (!fit) break;
        fits.push(fit);
      }
      if (fits.length === labels.length) return fits;
    }
  }
  const smallest = style.fontSizes[style.fontSizes.length - 1];
  return labels.map((label) => {
    const name = label.names[0] ?? '';
    return fitWhole(name, label.span, smallest, band, style, measure) ?? fitClipped(name, label.span, band, style, measure);
  });
}
