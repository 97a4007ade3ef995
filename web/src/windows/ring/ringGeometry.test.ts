import { describe, expect, it } from 'vitest';
import {
  boxInSector,
  categoryIndexAt,
  clipPreview,
  dropPointToRing,
  innerRing,
  outerRing,
  placeLabel,
  ringCategories,
  ringPoint,
  sectorPath,
  sectorSpan,
  widestLabelText,
} from './ringGeometry';

const box = (left: number, top: number, width: number, height: number) => ({
  getBoundingClientRect: () => ({ left, top, width, height }),
});

/** The ring point at radius r and screen angle a (degrees, 0 right, clockwise). */
const at = (r: number, a: number) => ringPoint(r, a);

describe('categoryIndexAt', () => {
  it.each([
    // straight up, down, and the band's ends
    { what: 'straight up at radius 170', x: 230, y: 60, n: 6, index: 0 },
    { what: 'straight down at radius 170', x: 230, y: 400, n: 6, index: 3 },
    { what: 'radius 160, inside the band', x: 230, y: 70, n: 6, index: -1 },
    { what: 'radius 162, the band starts', ...at(162, -90), n: 6, index: 0 },
    { what: 'radius 238, the band ends', ...at(238, -90 + 90), n: 6, index: 1 },
    { what: 'radius 239, past the band', ...at(239, 0), n: 6, index: -1 },
    { what: 'the centre', x: 230, y: 230, n: 6, index: -1 },
    { what: 'the inner ring of tools', ...at(136, 45), n: 6, index: -1 },
    // near sector borders: 60-degree sectors from the top, clockwise
    { what: 'just before the first border', ...at(197, -90 + 59.9), n: 6, index: 0 },
    { what: 'just after the first border', ...at(197, -90 + 60.1), n: 6, index: 1 },
    { what: 'just left of the top', ...at(197, -90.1), n: 6, index: 5 },
    { what: 'just right of the top', ...at(197, -89.9), n: 6, index: 0 },
    { what: 'between sectors 3 and 4', ...at(197, -90 + 240.2), n: 6, index: 4 },
    { what: 'one category takes the whole band', ...at(200, 123), n: 1, index: 0 },
    { what: 'no categories', x: 230, y: 60, n: 0, index: -1 },
    { what: 'a negative count', x: 230, y: 60, n: -2, index: -1 },
  ])('$what: $index', ({ x, y, n, index }) => {
    expect(categoryIndexAt(x, y, n)).toBe(index);
  });
});

describe('sectors', () => {
  it('start at the top and leave half the gap at each end', () => {
    const first = sectorSpan(0, 6);
    expect(first.a0).toBeCloseTo(-89.2, 10);
    expect(first.a1).toBeCloseTo(-30.8, 10);
    expect(first.mid).toBeCloseTo(-60, 10);
    expect(sectorSpan(5, 6).a1).toBeCloseTo(269.2, 10);
    // no categories still draws one sector's worth of angle
    expect(sectorSpan(0, 0).a1).toBeCloseTo(269.2, 10);
  });

  it('outline an annulus sector, with the large-arc flag only past 180 degrees', () => {
    expect(sectorPath(10, 20, 0, 90)).toBe('M 250 230 A 20 20 0 0 1 230 250 L 230 240 A 10 10 0 0 0 240 230 Z');
    expect(sectorPath(10, 20, 0, 180).split(' ')[7]).toBe('0');
    expect(sectorPath(10, 20, 0, 180.5).split(' ')[7]).toBe('1');
  });

  it('place ring points with 0 degrees to the right, growing clockwise', () => {
    expect(ringPoint(100, 0)).toEqual({ x: 330, y: 230 });
    const down = ringPoint(100, 90);
    expect(down.x).toBeCloseTo(230, 10);
    expect(down.y).toBeCloseTo(330, 10);
  });
});

describe('ringCategories', () => {
  it('lists the six categories with their tools in registry order', () => {
    const categories = ringCategories();
    expect(categories.map((category) => category.tools.length)).toEqual([4, 5, 6, 4, 5, 4]);
    expect(categories[1].name).toBe('文字处理');
    expect(categories[1].tools.map((tool) => tool.id)).toEqual(['dedupe', 'case', 'word-count', 'replace', 'trim']);
  });
});

describe('dropPointToRing', () => {
  it.each([
    { what: 'at 100 %', position: { x: 230, y: 60 }, element: box(0, 0, 460, 460), dpr: 1, point: { x: 230, y: 60 } },
    // physical pixels at 150 %: the element's box is in logical ones
    { what: 'at 150 %', position: { x: 345, y: 90 }, element: box(0, 0, 460, 460), dpr: 1.5, point: { x: 230, y: 60 } },
    { what: 'an element off the corner', position: { x: 375, y: 120 }, element: box(10, 20, 460, 460), dpr: 1.5, point: { x: 240, y: 60 } },
    { what: 'a drawing shown at half size', position: { x: 115, y: 115 }, element: box(0, 0, 230, 230), dpr: 1, point: { x: 230, y: 230 } },
    { what: 'no reported ratio', position: { x: 10, y: 20 }, element: box(0, 0, 460, 460), dpr: 0, point: { x: 10, y: 20 } },
  ])('maps $what', ({ position, element, dpr, point }) => {
    const mapped = dropPointToRing(position, element, dpr);
    expect(mapped?.x).toBeCloseTo(point.x, 10);
    expect(mapped?.y).toBeCloseTo(point.y, 10);
  });

  it.each([
    { what: 'no position', position: undefined, element: box(0, 0, 460, 460) },
    { what: 'no element', position: { x: 1, y: 1 }, element: null },
    { what: 'an element without width', position: { x: 1, y: 1 }, element: box(0, 0, 0, 460) },
    { what: 'an element without height', position: { x: 1, y: 1 }, element: box(0, 0, 460, 0) },
  ])('gives none for $what', ({ position, element }) => {
    expect(dropPointToRing(position, element, 1)).toBeNull();
  });

  it('finds the category under a drop at 150 %', () => {
    // the bottom of the outer band, in physical pixels of a 460-pixel drawing at 150 %
    const bottom = ringPoint((outerRing.r0 + outerRing.r1) / 2, 90);
    const point = dropPointToRing({ x: bottom.x * 1.5, y: bottom.y * 1.5 }, box(0, 0, 460, 460), 1.5);
    expect(point && categoryIndexAt(point.x, point.y, 6)).toBe(3);
  });
});

describe('clipPreview', () => {
  it.each([
    { text: '  a\n\n b  ', n: 34, preview: 'a b' },
    { text: 'x'.repeat(40), n: 34, preview: `${'x'.repeat(34)}…` },
    { text: 'x'.repeat(34), n: 34, preview: 'x'.repeat(34) },
    { text: '\t\u3000 ', n: 34, preview: '' },
    { text: `${'😀'.repeat(35)}`, n: 34, preview: `${'😀'.repeat(34)}…` },
    { text: 'a\r\n\tb   c', n: 3, preview: 'a b…' },
  ])('$text -> $preview', ({ text, n, preview }) => {
    expect(clipPreview(text, n)).toBe(preview);
  });
});

describe('label boxes in their sectors', () => {
  const band = { r0: 108, r1: 164 };
  const bottom = { a0: 45.8, a1: 134.2, mid: 90 };
  const centred = (width: number, height: number, r = 136, a = 90) => ({ centre: ringPoint(r, a), box: { width, height } });

  it.each([
    { what: 'a small box on the label point', ...centred(40, 20), span: bottom, inside: true },
    { what: 'a box past the outer rim', ...centred(40, 60), span: bottom, inside: false },
    // every corner lies beyond the inner rim, but the top edge cuts into it between them
    { what: 'a box whose edge cuts the inner rim', centre: { x: 230, y: 230 + 109 }, box: { width: 100, height: 4 }, span: bottom, inside: false },
    { what: 'a box over a border', ...centred(40, 20, 136, 130), span: bottom, inside: false },
    { what: 'a box round the ring centre', centre: { x: 230, y: 230 }, box: { width: 400, height: 400 }, span: bottom, inside: false },
    // one sector takes the whole band but the gap at the top
    { what: 'a box opposite the gap of a lone sector', ...centred(60, 20), span: sectorSpan(0, 1), inside: true },
    { what: 'a box across the gap of a lone sector', ...centred(20, 10, 136, -90), span: sectorSpan(0, 1), inside: false },
    { what: 'a box beside the gap of a lone sector', ...centred(10, 10, 136, -80), span: sectorSpan(0, 1), inside: true },
  ])('$what: $inside', ({ centre, box, span, inside }) => {
    expect(boxInSector(centre, box, band, span)).toBe(inside);
  });

  it('keeps the margin clear of the rims and borders', () => {
    const snug = ringPoint(136, 90);
    // 27 pixels either way radially fits the 56-pixel band, not with 2 to spare
    expect(boxInSector(snug, { width: 4, height: 54 }, band, bottom)).toBe(true);
    expect(boxInSector(snug, { width: 4, height: 54 }, band, bottom, 2)).toBe(false);
    expect(boxInSector(snug, { width: 4, height: 50 }, band, bottom, 2)).toBe(true);
  });
});

describe('placeLabel', () => {
  const spacing = { gap: 2, margin: 2 };
  const corners = (centre: { x: number; y: number }, width: number, height: number) =>
    [-1, 1].flatMap((sx) => [-1, 1].map((sy) => ({ x: centre.x + (sx * width) / 2, y: centre.y + (sy * height) / 2 })));

  it('stacks the icon above the text, the two centred on the label point', () => {
    const span = sectorSpan(1, 6); // the right-hand side
    const placement = placeLabel(outerRing, span, 16, { width: 30, height: 13 }, 'above', spacing);
    expect(placement).not.toBeNull();
    const anchor = ringPoint(197, 0);
    expect(placement?.icon.x).toBeCloseTo(anchor.x, 10);
    expect(placement?.text.x).toBeCloseTo(anchor.x, 10);
    // 16 + 2 + 13 = 31 high in all: the icon's middle 15.5 - 8 above the point, the text's 15.5 - 6.5 below
    expect(placement?.icon.y).toBeCloseTo(anchor.y - 7.5, 10);
    expect(placement?.text.y).toBeCloseTo(anchor.y + 9, 10);
  });

  it('sets the icon along the ring: up where the ring runs upright, left at the bottom, up the slope between', () => {
    const upright = placeLabel(outerRing, sectorSpan(1, 6), 16, { width: 30, height: 13 }, 'along', spacing);
    expect(upright && upright.icon.y < upright.text.y).toBe(true);
    expect(upright?.icon.x).toBeCloseTo(upright?.text.x ?? NaN, 0);

    const low = placeLabel(innerRing, sectorSpan(2, 5), 15, { width: 40, height: 13 }, 'along', spacing);
    expect(low && low.icon.x < low.text.x).toBe(true);
    // both on the label radius: the curve lifts the icon a little
    expect(Math.abs((low?.icon.y ?? NaN) - (low?.text.y ?? NaN))).toBeLessThan(2);

    // upper right: the ring climbs to the left
    const slope = placeLabel(outerRing, sectorSpan(0, 6), 16, { width: 46, height: 13 }, 'along', spacing);
    expect(slope && slope.icon.x < slope.text.x && slope.icon.y < slope.text.y).toBe(true);
  });

  it('gives none when the text would leave the sector', () => {
    expect(placeLabel(outerRing, sectorSpan(1, 6), 16, { width: 80, height: 13 }, 'above', spacing)).toBeNull();
    expect(placeLabel(outerRing, sectorSpan(0, 6), 16, { width: 120, height: 13 }, 'along', spacing)).toBeNull();
  });

  // Every sector of the rings the page draws: the widest text placed keeps both boxes inside.
  const rings = [
    { band: outerRing, iconSize: 16, counts: [1, 6] },
    { band: innerRing, iconSize: 15, counts: [1, 4, 5, 6, 12] },
  ];
  const cases = rings.flatMap(({ band, iconSize, counts }) =>
    counts.flatMap((count) =>
      Array.from({ length: count }, (_, index) =>
        (['above', 'along'] as const).flatMap((side) => [13, 26].map((height) => ({ band, iconSize, count, index, side, height }))),
      ).flat(),
    ),
  );

  it('keeps the widest text it places, and its icon, inside every sector of the rings drawn', () => {
    for (const { band, iconSize, count, index, side, height } of cases) {
      const what = `r0 ${band.r0}, sector ${index} of ${count}, ${side}, ${height} high`;
      const span = sectorSpan(index, count);
      const width = widestLabelText(band, span, iconSize, height, side, spacing);
      if (width === 0) {
        expect(placeLabel(band, span, iconSize, { width: 1, height }, side, spacing), what).toBeNull();
        continue;
      }
      const placement = placeLabel(band, span, iconSize, { width, height }, side, spacing);
      expect(placement, what).not.toBeNull();
      expect(placeLabel(band, span, iconSize, { width: width + 1.25, height }, side, spacing), what).toBeNull();
      const points = [...corners(placement!.icon, iconSize, iconSize), ...corners(placement!.text, width, height)];
      for (const point of points) {
        const distance = Math.hypot(point.x - 230, point.y - 230);
        expect(distance, what).toBeGreaterThanOrEqual(band.r0);
        expect(distance, what).toBeLessThanOrEqual(band.r1);
        const turn = ((((Math.atan2(point.y - 230, point.x - 230) * 180) / Math.PI - span.a0) % 360) + 360) % 360;
        expect(turn, what).toBeLessThanOrEqual(span.a1 - span.a0);
      }
    }
  });
});
