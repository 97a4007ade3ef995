import { useEffect, useState } from 'react';
import { ballCollapsed } from '../../host/commands';
import { useBackendEvent } from '../../host/useBackendEvent';

/** Whether the ball is its edge tab: asked once at mount, then followed through ball://collapsed. */
export function useCollapsed(): boolean {
  const [collapsed, setCollapsed] = useState(false);
  useEffect(() => {
    let active = true;
    ballCollapsed().then(
      (answer) => {
        if (active) setCollapsed(answer === true);
      },
      () => undefined,
    );
    return () => {
      active = false;
    };
  }, []);
  useBackendEvent<unknown>('ball://collapsed', (payload) => setCollapsed(payload === true));
  return collapsed;
}
