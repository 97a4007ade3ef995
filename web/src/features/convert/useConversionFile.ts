import { useCallback, useEffect, useRef } from 'react';
import { fileInfo } from '../../kit/files';

export interface ChosenFile {
  /** The path as chosen; every later command uses it. */
  path: string;
  name: string;
  size: number;
}

/**
 * Runs `file_info` for a chosen path and hands the answer (or the failure) to the caller; of two
 * choices in flight only the later one lands, and nothing lands once the panel closed.
 */
export function useFileChoice(): {
  mounted: () => boolean;
  inspect: (path: string, onInfo: (file: ChosenFile) => void, onFailure: (error: unknown) => void) => void;
  forget: () => void;
} {
  const mountedRef = useRef(false);
  const latest = useRef(0);
  useEffect(() => {
    mountedRef.current = true;
    return () => {
      mountedRef.current = false;
    };
  }, []);
  const mounted = useCallback(() => mountedRef.current, []);
  const inspect = useCallback((path: string, onInfo: (file: ChosenFile) => void, onFailure: (error: unknown) => void) => {
    const id = ++latest.current;
    const current = () => mountedRef.current && latest.current === id;
    fileInfo(path).then(
      (info) => {
        if (current()) onInfo({ path, name: info.name, size: info.size });
      },
      (error: unknown) => {
        if (current()) onFailure(error);
      },
    );
  }, []);
  const forget = useCallback(() => {
    latest.current += 1;
  }, []);
  return { mounted, inspect, forget };
}
