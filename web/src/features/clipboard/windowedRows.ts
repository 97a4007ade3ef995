import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';

export interface RowRange {
  first: number;
  /** One past the last row to draw. */
  last: number;
}

/**
 * The rows of a list of fixed-height rows that meet the viewport, with `overscan` rows either
 * side. `top` is the list's top edge relative to the viewport.
 */
export function visibleRange(top: number, viewportHeight: number, rowHeight: number, count: number, overscan: number): RowRange {
  const first = Math.min(count, Math.max(0, Math.floor(-top / rowHeight) - overscan));
  const last = Math.min(count, Math.max(first, Math.ceil((viewportHeight - top) / rowHeight) + overscan));
  return { first, last };
}

const overscanRows = 10;

/**
 * Draws only the rows of a long list that can be seen: the list keeps its full height through
 * padding, and the range follows every scroll of the page or of any scrolling box around it.
 */
export function useWindowedRows<T extends HTMLElement>(count: number, rowHeight: number) {
  const ref = useRef<T>(null);
  const [range, setRange] = useState<RowRange>(() => ({ first: 0, last: Math.min(count, 3 * overscanRows) }));

  const measure = useCallback(() => {
    const element = ref.current;
    if (!element) return;
    const next = visibleRange(element.getBoundingClientRect().top, window.innerHeight, rowHeight, count, overscanRows);
    setRange((old) => (old.first === next.first && old.last === next.last ? old : next));
  }, [count, rowHeight]);

  useLayoutEffect(measure, [measure]);

  useEffect(() => {
    window.addEventListener('scroll', measure, { capture: true, passive: true });
    window.addEventListener('resize', measure);
    return () => {
      window.removeEventListener('scroll', measure, { capture: true });
      window.removeEventListener('resize', measure);
    };
  }, [measure]);

  const first = Math.min(range.first, count);
  const last = Math.min(range.last, count);
  return {
    ref,
    first,
    last,
    style: { paddingTop: first * rowHeight, paddingBottom: (count - last) * rowHeight },
  };
}
