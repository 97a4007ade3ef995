import { useEffect, useRef } from 'react';
import { listenEvent } from './bridge';

/**
 * Calls `handler` with each payload of a backend event while the calling component is mounted.
 * A failed subscription leaves the page without that event.
 */
export function useBackendEvent<T = unknown>(name: string, handler: (payload: T) => void): void {
  const latest = useRef(handler);
  latest.current = handler;
  useEffect(() => {
    let active = true;
    let stop: (() => void) | null = null;
    listenEvent<T>(name, (event) => {
      if (active) latest.current(event.payload);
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
  }, [name]);
}
