// Files dragged over this window, as the window shell tells them: one event per window, sent
// only to the window under the pointer. The engine itself never sees a drag of files, so a
// dropped file cannot navigate the page; other drags (text inside a page) reach it as usual.

import { useEffect } from 'react';
import { listenEvent, type Unlisten } from './bridge';

export const dragDropEventName = 'shell://drag-drop';

export type DragDropPhase = 'drag-enter' | 'drag-over' | 'drag-leave' | 'drag-drop';

export interface DragDropEvent {
  type: DragDropPhase;
  /** Local paths of the dragged files; given on enter and on drop. */
  paths?: string[];
  /** Physical pixels from the web view's top-left corner; absent on leave. */
  position?: { x: number; y: number };
}

/**
 * Calls `handler` with every drag-and-drop event of this window until the returned function is
 * called. A failed subscription leaves the page without drops.
 */
export function onDragDrop(handler: (event: DragDropEvent) => void): Unlisten {
  let active = true;
  let stop: Unlisten | null = null;
  listenEvent<DragDropEvent>(dragDropEventName, (event) => {
    if (active) handler(event.payload);
  }).then(
    (unlisten) => {
      if (active) stop = unlisten;
      else unlisten();
    },
    () => undefined,
  );
  return () => {
    active = false;
    stop?.();
  };
}

/** The first path of a finished drop of files; null for every other event. */
export function droppedPath(event: DragDropEvent): string | null {
  if (event.type !== 'drag-drop') return null;
  const first = event.paths?.[0];
  return typeof first === 'string' && first !== '' ? first : null;
}

/** While the calling component is mounted, the first path of each drop of files on this window goes to `take`. */
export function useDroppedPath(take: (path: string) => void): void {
  useEffect(
    () =>
      onDragDrop((event) => {
        const path = droppedPath(event);
        if (path !== null) take(path);
      }),
    [take],
  );
}
