import { useCallback, useEffect, useRef, useState } from 'react';

/** The panel's one notice; its text is made at render, so it follows a change of language. */
export interface PanelNotice {
  kind: 'ok' | 'error';
  text: () => string;
}

/**
 * The notice and busy flag of a panel that talks to the backend. Updates after the panel has
 * closed are dropped.
 */
export function usePanelStatus() {
  const [notice, setNoticeState] = useState<PanelNotice | null>(null);
  const [busy, setBusyState] = useState(false);
  const open = useRef(true);

  useEffect(() => {
    open.current = true;
    return () => {
      open.current = false;
    };
  }, []);

  const setNotice = useCallback((kind: PanelNotice['kind'], text: () => string) => {
    if (open.current) setNoticeState({ kind, text });
  }, []);
  const setBusy = useCallback((value: boolean) => {
    if (open.current) setBusyState(value);
  }, []);
  const isOpen = useCallback(() => open.current, []);

  return { notice, setNotice, busy, setBusy, isOpen };
}
