import { useCallback, useEffect, useState } from 'react';
import { readStored, writeStored } from '../../host/storage';

export const favoritesKey = 'tavrin-favorites';

/** The stored fingerprints; anything unreadable gives an empty list, non-texts are dropped. */
export function readFavorites(): string[] {
  const stored = readStored(favoritesKey);
  if (stored === null) return [];
  try {
    const value: unknown = JSON.parse(stored);
    return Array.isArray(value) ? value.filter((entry): entry is string => typeof entry === 'string') : [];
  } catch {
    return [];
  }
}

function writeFavorites(list: readonly string[]): void {
  writeStored(favoritesKey, JSON.stringify(list));
}

/** Removes a present fingerprint, appends an absent one. */
export function toggledFavorites(list: readonly string[], fingerprint: string): string[] {
  return list.includes(fingerprint) ? list.filter((entry) => entry !== fingerprint) : [...list, fingerprint];
}

export interface Favorites {
  count: number;
  has: (fingerprint: string) => boolean;
  toggle: (fingerprint: string) => void;
}

/** The favourite marks, read when the user of the hook mounts and written whole on every change. */
export function useFavorites(): Favorites {
  const [list, setList] = useState<string[]>(readFavorites);

  useEffect(() => {
    writeFavorites(list);
  }, [list]);

  const has = useCallback((fingerprint: string) => list.includes(fingerprint), [list]);
  const toggle = useCallback((fingerprint: string) => setList((old) => toggledFavorites(old, fingerprint)), []);
  return { count: list.length, has, toggle };
}
