import type { RefObject } from 'react';
import { resizeQuickPanel } from '../../host/commands';
import { quickPanelHeight } from './quickPanel';

/**
 * Asks the backend to make the window as tall as the element, on the next turn of the event loop;
 * the returned function drops the pending request. As an effect's body: after each render that
 * changed the effect's dependencies, and a burst of renders costs one resize.
 */
export function fitHeightSoon(element: RefObject<HTMLElement | null>): () => void {
  const timer = window.setTimeout(() => {
    const node = element.current;
    if (!node) return;
    const height = quickPanelHeight(node.getBoundingClientRect().height);
    resizeQuickPanel({ height }).catch(() => undefined);
  }, 0);
  return () => window.clearTimeout(timer);
}
