import { useEffect, type DependencyList, type RefObject } from 'react';
import { invokeCommand } from '../../host/bridge';
import { quickPanelHeight } from './quickPanel';

/**
 * After each render that changed `deps`, asks the backend to make the window as tall as the
 * element, on the next turn of the event loop. A render that comes first drops the pending
 * request, so a burst of renders costs one resize.
 */
export function useFitHeight(element: RefObject<HTMLElement | null>, deps: DependencyList): void {
  useEffect(() => {
    const timer = window.setTimeout(() => {
      const node = element.current;
      if (!node) return;
      const height = quickPanelHeight(node.getBoundingClientRect().height);
      invokeCommand('resize_quick_panel', { height }).catch(() => undefined);
    }, 0);
    return () => window.clearTimeout(timer);
  }, deps);
}
