import { describe, expect, it } from 'vitest';
import {
  categoryIndexAt,
  clipPreview,
  dropPointToRing,
  outerRing,
  ringCategories,
  ringPoint,
  sectorPath,
  sectorSpan,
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
