import { describe, expect, it } from 'vitest';
import { boxInSector, innerRing, outerRing, sectorSpan } from './ringGeometry';
import { clipLines, fitRingLabels, lineBreaks, lineStarts, textSettings, type MeasureText, type RingLabelFit, type RingLabelStyle } from './ringLabelFit';

// A stand-in font: Latin letters 0.6 of the size wide, CJK characters a full size.
const measure: MeasureText = (text, size) => Array.from(text).reduce((width, ch) => width + (/[\u2e80-\u9fff]/.test(ch) ? 1 : 0.6) * size, 0);

const style: RingLabelStyle = { iconSize: 16, fontSizes: [11, 10, 9], lineHeight: 1.2, maxLines: 2, spacing: { gap: 2, margin: 2 } };

const ring = (names: string[][]) => names.map((entry, i) => ({ names: entry, span: sectorSpan(i, names.length) }));

function expectInside(fits: RingLabelFit[], band: typeof outerRing, count: number) {
  fits.forEach((fit, i) => {
    const span = sectorSpan(i, count);
    expect(boxInSector(fit.placement.icon, { width: style.iconSize, height: style.iconSize }, band, span), `icon ${i}`).toBe(true);
    expect(boxInSector(fit.placement.text, fit.box, band, span), `text ${i}`).toBe(true);
  });
}

describe('breaking names into lines', () => {
  it.each([
    { text: 'Office Helpers', starts: [7] },
    { text: 'Crop & Resize', starts: [5, 7] },
    { text: '二维码识别', starts: [1, 2, 3, 4] },
    { text: 'JSON 格式化', starts: [5, 6, 7] },
    { text: 'Base64 编解码', starts: [7, 8, 9] },
    // no line starts with closing punctuation nor ends with opening punctuation
    { text: '图片（批量）', starts: [1, 2, 4] },
    { text: 'Calculator', starts: [] },
  ])('$text may start lines at $starts', ({ text, starts }) => {
    expect(lineStarts(text)).toEqual(starts);
  });

  it('lists every way to break a name into a number of lines', () => {
    expect(lineBreaks('Screen Color Picker', 2)).toEqual([
      ['Screen', 'Color Picker'],
      ['Screen Color', 'Picker'],
    ]);
    expect(lineBreaks('Screen Color Picker', 3)).toEqual([['Screen', 'Color', 'Picker']]);
    expect(lineBreaks('Calculator', 2)).toEqual([]);
  });

  it.each([
    // whole words while they fit, the rest cut on the last line
    { text: 'Remove all the whitespaces', width: 60, lines: 2, cut: ['Remove all', 'the white…'] },
    { text: 'Trim Whitespace', width: 60, lines: 3, cut: ['Trim', 'Whitespace'] },
    // a word too wide for its own line goes to the last line, cut there
    { text: 'To Uppercase', width: 40, lines: 3, cut: ['To', 'Upper…'] },
    { text: 'Whitespace', width: 40, lines: 2, cut: ['White…'] },
    { text: '二维码识别工具', width: 30, lines: 2, cut: ['二维码', '识别…'] },
  ])('cuts $text to $lines lines of $width: $cut', ({ text, width, lines, cut }) => {
    expect(clipLines(text, width, lines, 10, measure)).toEqual(cut);
  });

  it('sets a name on as many lines as make it narrower, at its narrowest break', () => {
    expect(textSettings('Screen Color Picker', 10, 3, measure)).toEqual([
      { width: 114, lines: 1 },
      { width: 72, lines: 2 },
      { width: 36, lines: 3 },
    ]);
    // one word: no narrower setting
    expect(textSettings('Calculator', 10, 3, measure)).toEqual([{ width: 60, lines: 1 }]);
  });
});

describe('fitRingLabels', () => {
  it('sets every label of a ring whole at the largest size at which all fit, each inside its sector', () => {
    const fits = fitRingLabels(ring([['办公辅助'], ['文字处理'], ['编码工具'], ['图片处理'], ['文件处理'], ['效率生活']]), outerRing, style, measure);
    expect(fits.map((fit) => [fit.text, fit.fontSize, fit.clipped])).toEqual([
      ['办公辅助', 11, false],
      ['文字处理', 11, false],
      ['编码工具', 11, false],
      ['图片处理', 11, false],
      ['文件处理', 11, false],
      ['效率生活', 11, false],
    ]);
    // at the sides the band runs upright: two characters a line, the icon above
    expect(fits[1].box).toEqual({ width: 23, height: 26 });
    expect(fits[1].placement.icon.y).toBeLessThan(fits[1].placement.text.y);
    expectInside(fits, outerRing, 6);
  });

  it('takes a smaller size for the whole ring when one name needs it', () => {
    const fits = fitRingLabels(ring([['Calculator'], ['Timer'], ['Calc'], ['Date']]), innerRing, { ...style, iconSize: 15 }, measure);
    const sizes = new Set(fits.map((fit) => fit.fontSize));
    expect(sizes.size).toBe(1);
    expect([...sizes][0]).toBeLessThan(11);
    expect(fits.every((fit) => !fit.clipped)).toBe(true);
  });

  it('falls back on the shorter names for the whole ring when a full one fits nowhere', () => {
    const names = [
      ['Office Helpers', 'Office'],
      ['Text Processing', 'Text'],
      ['Encoding Tools', 'Encoding'],
      ['Image Tools', 'Images'],
      ['File Tools', 'Files'],
      ['Everyday Utilities', 'Utility'],
    ];
    const fits = fitRingLabels(ring(names), outerRing, style, measure);
    expect(fits.map((fit) => fit.text)).toEqual(['Office', 'Text', 'Encoding', 'Images', 'Files', 'Utility']);
    expect(fits.every((fit) => fit.fontSize === 11 && !fit.clipped)).toBe(true);
    expectInside(fits, outerRing, 6);
  });

  it('cuts a name that fits nowhere short, at the smallest size, still inside its sector', () => {
    const fits = fitRingLabels(ring([['Remove all the whitespaces'], ['Word Count'], ['Dedupe'], ['Replace'], ['Case']]), innerRing, { ...style, iconSize: 15 }, measure);
    expect(fits[0]).toMatchObject({ text: 'Remove all the whitespaces', fontSize: 9, clipped: true });
    const lines = fits[0].lines ?? [];
    expect(lines.length).toBeGreaterThan(1);
    expect(lines[lines.length - 1]).toMatch(/…$/);
    for (const line of lines) expect(measure(line, 9)).toBeLessThanOrEqual(fits[0].box.width);
    expect(fits.slice(1).every((fit) => !fit.clipped)).toBe(true);
    expectInside(fits, innerRing, 5);
  });

  it('shows the icon alone where not even two letters fit beside it', () => {
    const names = Array.from({ length: 40 }, (_, i) => [`Operation ${i}`]);
    const fits = fitRingLabels(ring(names), innerRing, { ...style, iconSize: 15 }, measure);
    expect(fits[0]).toMatchObject({ clipped: true, box: { width: 0, height: 0 } });
  });
});
