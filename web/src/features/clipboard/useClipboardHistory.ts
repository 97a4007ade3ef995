import { useCallback, useEffect, useRef, useState } from 'react';
import { invokeCommand } from '../../host/bridge';
import { useBackendEvent } from '../../host/useBackendEvent';
import type { ClipboardHistory } from '../../tools/mainScreens';
import { loadHistory, nothingHeld, type HeldList } from './readItems';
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

  const refresh = useCallback(async () => {
    try {
      const loaded = await loadHistory((name, args) => invokeCommand(name, args), held.current);
      held.current = loaded.list;
      setItems(loaded.list.items);
      setEnabled(loaded.enabled);
    } catch {
      // Keep what is shown; the next change event tries again.
    }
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
      await invokeCommand('clipboard_set_enabled', { enabled: next });
    } catch {
      shownEnabled.current = !next;
      setEnabled(!next);
    }
  }, []);

  const clear = useCallback(async () => {
    try {
      await invokeCommand('clipboard_clear');
      setItems([]);
    } catch {
      // The history stays as it is.
    }
  }, []);

  return { items, enabled, refresh, toggle, clear };
}
