import { describe, expect, it } from 'vitest';
import { visibleRange } from './windowedRows';

describe('visibleRange', () => {
  it.each([
    // list top, viewport height, row height, rows, overscan → range
    { top: 300, view: 800, count: 200, expected: { first: 0, last: 16 } },
    { top: -3600, view: 800, count: 200, expected: { first: 98, last: 125 } },
    { top: -7200, view: 800, count: 200, expected: { first: 198, last: 200 } },
    { top: 900, view: 800, count: 200, expected: { first: 0, last: 0 } },
    { top: 0, view: 800, count: 5, expected: { first: 0, last: 5 } },
    { top: -99999, view: 800, count: 5, expected: { first: 5, last: 5 } },
    { top: 0, view: 800, count: 0, expected: { first: 0, last: 0 } },
  ])('top $top of $count rows gives $expected', ({ top, view, count, expected }) => {
    expect(visibleRange(top, view, 36, count, 2)).toEqual(expected);
  });
});
