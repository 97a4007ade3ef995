import { useEffect, useState } from 'react';
import { ringOpenConvert, ringShowForDrop } from '../../host/commands';
import { droppedPath, onDragDrop } from '../../host/dragDrop';

/**
 * Files dragged onto the ball open the ring: it shows as soon as a drag enters, and the first
 * dropped file (only that one) becomes the ring's file. True while a drag is over the ball.
 */
export function useBallDrop(): boolean {
  const [drop, setDrop] = useState(false);
  useEffect(
    () =>
      onDragDrop((event) => {
        switch (event.type) {
          case 'drag-enter':
            setDrop(true);
            ringShowForDrop().catch(() => undefined);
            break;
          case 'drag-over':
            setDrop(true);
            break;
          case 'drag-leave':
            setDrop(false);
            break;
          case 'drag-drop': {
            setDrop(false);
            const path = droppedPath(event);
            if (path !== null) ringOpenConvert({ path }).catch(() => undefined);
            break;
          }
        }
      }),
    [],
  );
  return drop;
}
