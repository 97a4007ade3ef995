import { Clipboard } from 'lucide-react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cleanup, render } from '../../testing/render';
import { sectorSpan } from './ringGeometry';
import { RingLabels, type RingLabelItem } from './RingLabels';

// No layout here: a stand-in gives text set on one line 0.6 of its font size a letter.
function measuredWidth(this: HTMLElement) {
  const size = parseFloat(this.style.fontSize);
  const width = this.style.whiteSpace === 'pre' && size ? Array.from(this.textContent ?? '').length * 0.6 * size : 0;
  return { x: 0, y: 0, left: 0, top: 0, right: width, bottom: 0, width, height: 0, toJSON: () => ({}) } as DOMRect;
}

const categories = [
  ['Office Helpers', 'Office'],
  ['Text Processing', 'Text'],
  ['Encoding Tools', 'Encoding'],
  ['Image Tools', 'Images'],
  ['File Tools', 'Files'],
  ['Everyday Utilities', 'Utility'],
];
const items = (names: string[][]): RingLabelItem[] =>
  names.map((entry, i) => ({ key: entry[0], names: entry, span: sectorSpan(i, names.length), Icon: Clipboard, className: i === 1 ? 'on' : undefined }));

describe('RingLabels', () => {
  beforeEach(() => {
    vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockImplementation(measuredWidth);
  });
  afterEach(() => {
    cleanup();
    vi.restoreAllMocks();
  });

  it('sets the measured names in their sectors before the ring is painted', () => {
    const { container } = render(<RingLabels ring="outer" items={items(categories)} />);
    const labels = Array.from(container.querySelectorAll<HTMLElement>('.zmr-label'));
    // the full names fit nowhere at the sides: the ring takes the short ones
    expect(labels.map((label) => label.textContent)).toEqual(['Office', 'Text', 'Encoding', 'Images', 'Files', 'Utility']);
    expect(labels.every((label) => label.style.visibility === '' && label.dataset.fontSize === '11')).toBe(true);
    expect(labels[1].className).toBe('zmr-label outer on');
    // the label's box holds its icon and text, placed inside it
    const text = labels[1].querySelector<HTMLElement>('.zmr-label-text')!;
    expect(text.style.fontSize).toBe('11px');
    expect(parseFloat(text.style.width)).toBeLessThanOrEqual(parseFloat(labels[1].style.width));
    expect(parseFloat(labels[1].style.left)).toBeGreaterThan(400);
  });

  it('sets the labels anew when the names change', () => {
    const rendered = render(<RingLabels ring="inner" items={items([['Word Count'], ['Trim']])} />);
    rendered.rerender(<RingLabels ring="inner" items={items([['Units'], ['Timer'], ['Date']])} />);
    const labels = Array.from(rendered.container.querySelectorAll<HTMLElement>('.zmr-label'));
    expect(labels.map((label) => label.textContent)).toEqual(['Units', 'Timer', 'Date']);
    expect(labels.every((label) => label.style.visibility === '')).toBe(true);
  });

  it('shows a name that fits nowhere cut into lines that end in an ellipsis', () => {
    const names = [['Whitespaceremover'], ['Case'], ['Count'], ['Dedupe'], ['Trim'], ['Lower']];
    const { container } = render(<RingLabels ring="inner" items={items(names)} />);
    const text = container.querySelector<HTMLElement>('.zmr-label .zmr-label-text')!;
    expect(text.className).toBe('zmr-label-text clipped');
    expect(text.textContent).toMatch(/^Whitesp[a-z]*…$/);
    expect(text.style.fontSize).toBe('9px');
  });
});
