import { useCallback, useEffect, useRef, useState } from 'react';
import { clipboardEnabled, clipboardSetEnabled } from '../../host/commands';
import { useBackendEvent } from '../../host/useBackendEvent';

export interface RecordingState {
  recording: boolean;
  /** Shows the flipped state at once and asks the backend for it; resolves true once it took it. */
  toggle: () => Promise<boolean>;
}

/** The clipboard history switch: read at mount and after every clipboard://changed. */
export function useRecording(): RecordingState {
  const [recording, setRecording] = useState(false);
  const current = useRef(recording);
  current.current = recording;
  const active = useRef(true);

  const load = useCallback(() => {
    clipboardEnabled().then(
      (answer) => {
        if (active.current) setRecording(answer === true);
      },
      () => undefined,
    );
  }, []);

  useEffect(() => {
    active.current = true;
    load();
    return () => {
      active.current = false;
    };
  }, [load]);
  useBackendEvent('clipboard://changed', load);

  const toggle = useCallback(() => {
    const next = !current.current;
    setRecording(next);
    return clipboardSetEnabled({ enabled: next }).then(
      () => true,
      () => {
        // The switch did not move: show the backend's own state again.
        load();
        return false;
      },
    );
  }, [load]);

  return { recording, toggle };
}
