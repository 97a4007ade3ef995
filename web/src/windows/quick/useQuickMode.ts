import { useEffect, useState } from 'react';
import { quickMode } from '../../host/commands';
import { pollWhileShown } from '../../host/pollWhileShown';
import { useBackendEvent } from '../../host/useBackendEvent';
import { quickModeOf, quickModePollMs, type QuickMode } from './quickPanel';

export interface QuickModeState {
  mode: QuickMode;
  /** Grows with every opening, so the menu mounts again and its entry animation replays. */
  mountKey: number;
}

/**
 * The backend's panel mode: polled while the panel shows, and taken from quick://mode, which
 * alone remounts the menu.
 */
export function useQuickMode(): QuickModeState {
  const [mode, setMode] = useState<QuickMode>('features');
  const [mountKey, setMountKey] = useState(0);
  useEffect(() => {
    let active = true;
    const poll = () => {
      quickMode().then(
        (answer) => {
          if (active) setMode(quickModeOf(answer));
        },
        () => undefined,
      );
    };
    const stop = pollWhileShown(poll, quickModePollMs);
    return () => {
      active = false;
      stop();
    };
  }, []);
  useBackendEvent<unknown>('quick://mode', (payload) => {
    setMode(quickModeOf(payload));
    setMountKey((key) => key + 1);
  });
  return { mode, mountKey };
}
