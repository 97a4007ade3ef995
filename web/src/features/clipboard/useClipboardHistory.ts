import { useCallback, useEffect, useRef, useState } from 'react';
import { clipboardClear, clipboardSetEnabled } from '../../host/commands';
import { useBackendEvent } from '../../host/useBackendEvent';
import type { ClipboardHistory } from '../../tools/mainScreens';
import { backendHistory, loadHistory, nothingHeld, type HeldList } from './readItems';
import type { ClipItem } from './types';

export type { ClipboardHistory } from '../../tools/mainScreens';

export const changedEvent = 'clipboard://changed';

/** The backend's clipboard history, kept current through `clipboard://changed`. */
export function useClipboardHistory(): ClipboardHistory {
  const [items, setItems] = useState<ClipItem[]>([]);
  const [enabled, setEnabled] = useState(false);
  const shownEnabled = useRef(false);
  shownEnabled.current = enabled;

  // The last list received: a reload then carries only the records it lacks.
  const held = useRef<HeldList>(nothingHeld);

  // One load at a time: changes during a load make one more load after it, which asks with
  // what the first brought. A burst of copies then costs two loads, not one (of every record
  // the page lacked) per copy, all waiting in the page's inbox ahead of any other answer.
  const loading = useRef<Promise<void> | null>(null);
  const changedMeanwhile = useRef(false);

  const refresh = useCallback((): Promise<void> => {
    if (loading.current) {
      changedMeanwhile.current = true;
      return loading.current;
    }
    const load = async () => {
      do {
        changedMeanwhile.current = false;
        try {
          const loaded = await loadHistory(backendHistory, held.current);
          held.current = loaded.list;
          setItems(loaded.list.items);
          setEnabled(loaded.enabled);
        } catch {
          // Keep what is shown; the next change event tries again.
        }
      } while (changedMeanwhile.current);
      loading.current = null;
    };
    loading.current = load();
    return loading.current;
  }, []);

  useEffect(() => {
    void refresh();
  }, [refresh]);
  useBackendEvent(changedEvent, () => void refresh());

  const toggle = useCallback(async () => {
    const next = !shownEnabled.current;
    shownEnabled.current = next;
    setEnabled(next);
    try {
      await clipboardSetEnabled({ enabled: next });
    } catch {
      shownEnabled.current = !next;
      setEnabled(!next);
    }
  }, []);

  const clear = useCallback(async () => {
    try {
      await clipboardClear();
      setItems([]);
    } catch {
      // The history stays as it is.
    }
  }, []);

  return { items, enabled, refresh, toggle, clear };
}
