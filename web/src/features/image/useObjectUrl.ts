import { useCallback, useEffect, useRef, useState } from 'react';

/**
 * An object URL owned by a panel: setting a new blob revokes the URL of the one before, and the
 * last one is revoked when the panel closes.
 */
export function useObjectUrl(): [string, (blob: Blob | null) => void] {
  const [url, setUrl] = useState('');
  const current = useRef('');

  const replace = useCallback((blob: Blob | null) => {
    if (current.current) URL.revokeObjectURL(current.current);
    current.current = blob ? URL.createObjectURL(blob) : '';
    setUrl(current.current);
  }, []);

  useEffect(
    () => () => {
      if (current.current) URL.revokeObjectURL(current.current);
    },
    [],
  );
  return [url, replace];
}
