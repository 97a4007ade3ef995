import { useEffect, useRef, type Dispatch } from 'react';
import { listenEvent, type Unlisten } from '../../host/bridge';
import { ringClipboard, ringStatus, type RingStatus } from '../../host/commands';
import { pollWhileShown } from '../../host/pollWhileShown';
import type { RingAction } from './ringState';

export const statusPollMs = 250;
export const ringShownEvent = 'ring://shown';

/** The parts of a `ring_status` answer the page reads; null when the answer is not one. */
function readStatus(value: unknown): Pick<RingStatus, 'seq' | 'file_seq' | 'file_path' | 'hotkey_error'> | null {
  if (value === null || typeof value !== 'object') return null;
  const record = value as Record<string, unknown>;
  if (typeof record.seq !== 'number' || typeof record.file_seq !== 'number') return null;
  return {
    seq: record.seq,
    file_seq: record.file_seq,
    file_path: typeof record.file_path === 'string' && record.file_path !== '' ? record.file_path : null,
    hotkey_error: typeof record.hotkey_error === 'string' ? record.hotkey_error : null,
  };
}

/**
 * Follows the backend's showings: polls `ring_status` every 250 ms while the ring shows (and at
 * once when it shows again) and on `ring://shown`. A new `seq` is a new showing (the first
 * answer always is one), a new `file_seq` a file handed over. A failed poll changes nothing.
 */
export function useRingStatus(dispatch: Dispatch<RingAction>): void {
  const seen = useRef({ seq: -1, fileSeq: -1 });

  useEffect(() => {
    let active = true;
    let asked = 0;
    let applied = 0;

    const loadClipboard = (seq: number) => {
      ringClipboard().then(
        (text) => {
          if (active) dispatch({ type: 'clipboard', seq, text: typeof text === 'string' ? text : '' });
        },
        () => {
          if (active) dispatch({ type: 'clipboard', seq, text: '' });
        },
      );
    };

    const poll = () => {
      asked += 1;
      const ticket = asked;
      ringStatus().then(
        (value) => {
          // Polls overlap (timer and event); an answer older than one already used is stale.
          if (!active || ticket < applied) return;
          const status = readStatus(value);
          if (!status) return;
          applied = ticket;
          dispatch({ type: 'hotkeyError', text: status.hotkey_error });
          if (status.seq !== seen.current.seq) {
            seen.current.seq = status.seq;
            dispatch({ type: 'shown', seq: status.seq });
            loadClipboard(status.seq);
          }
          if (status.file_seq !== seen.current.fileSeq) {
            seen.current.fileSeq = status.file_seq;
            if (status.file_path !== null) dispatch({ type: 'fileHanded', path: status.file_path });
          }
        },
        () => undefined,
      );
    };

    let stopListening: Unlisten | null = null;
    listenEvent(ringShownEvent, poll).then(
      (unlisten) => {
        if (active) stopListening = unlisten;
        else unlisten();
      },
      () => undefined,
    );
    const stopPolling = pollWhileShown(poll, statusPollMs);
    return () => {
      active = false;
      stopPolling();
      stopListening?.();
    };
  }, [dispatch]);
}
