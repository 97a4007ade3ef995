// Files dropped on this window, from the window shell's drag-and-drop event.

import type { DragDropEvent } from '../../host/dragDrop';

/** The first path of a finished drop of files; null for every other event. */
export function droppedPath(event: DragDropEvent): string | null {
  if (event.type !== 'drag-drop') return null;
  const first = event.paths?.[0];
  return typeof first === 'string' && first !== '' ? first : null;
}
