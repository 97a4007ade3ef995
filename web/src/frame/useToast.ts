import { useCallback, useEffect, useRef, useState } from 'react';

export interface Toast {
  ok: boolean;
  text: string;
}

/** How long each kind of toast stays, counted from its last showing. */
export const hotkeyToastMs = 2400;
export const windowErrorToastMs = 4000;

/** One toast line; each showing replaces the shown toast and restarts its time. */
export function useToast(): { toast: Toast | null; show: (toast: Toast, ms: number) => void } {
  const [toast, setToast] = useState<Toast | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const show = useCallback((next: Toast, ms: number) => {
    if (timer.current !== null) clearTimeout(timer.current);
    setToast(next);
    timer.current = setTimeout(() => {
      timer.current = null;
      setToast(null);
    }, ms);
  }, []);
  useEffect(
    () => () => {
      if (timer.current !== null) clearTimeout(timer.current);
    },
    [],
  );
  return { toast, show };
}
