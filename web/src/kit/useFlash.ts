import { useCallback, useEffect, useRef, useState } from 'react';

/**
 * A value shown for a while after something succeeded (a "copied" mark): `flash(v, ms)` shows
 * `v` and clears it after `ms` milliseconds, or keeps it when `ms` is null. A later flash
 * restarts the time; nothing changes once the component is gone.
 */
export function useFlash<T>(): [T | null, (value: T, ms: number | null) => void] {
  const [value, setValue] = useState<T | null>(null);
  const timer = useRef<number | undefined>(undefined);
  const alive = useRef(true);

  useEffect(() => {
    alive.current = true;
    return () => {
      alive.current = false;
      window.clearTimeout(timer.current);
    };
  }, []);

  const flash = useCallback((next: T, ms: number | null) => {
    if (!alive.current) return;
    setValue(next);
    window.clearTimeout(timer.current);
    if (ms !== null) timer.current = window.setTimeout(() => setValue(null), ms);
  }, []);

  return [value, flash];
}
