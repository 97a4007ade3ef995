import { useCallback, useEffect, useLayoutEffect, useState } from 'react';
import { readStored, writeStored } from './storage';

export type Theme = 'light' | 'dark';

export const themeStorageKey = 'tavrin-theme';

function isTheme(value: unknown): value is Theme {
  return value === 'light' || value === 'dark';
}

function markRoot(theme: Theme): void {
  document.documentElement.setAttribute('data-theme', theme);
}

/** The main window's starting theme: the `theme` query parameter, then the stored one, then light. */
export function startingTheme(): Theme {
  const asked = new URLSearchParams(window.location.search).get('theme');
  if (isTheme(asked)) return asked;
  const stored = readStored(themeStorageKey);
  return isTheme(stored) ? stored : 'light';
}

export interface ThemeHandle {
  theme: Theme;
  setTheme: (theme: Theme) => void;
}

/** The main window's theme; the other windows follow what it stores. */
export function useTheme(): ThemeHandle {
  const [theme, setCurrent] = useState<Theme>(startingTheme);
  useLayoutEffect(() => markRoot(theme), [theme]);
  const setTheme = useCallback((next: Theme) => {
    setCurrent(next);
    writeStored(themeStorageKey, next);
  }, []);
  return { theme, setTheme };
}

/** Sets the root's theme from the stored one now and on every storage change; returns the stop. */
export function followStoredTheme(): () => void {
  const apply = () => markRoot(readStored(themeStorageKey) === 'dark' ? 'dark' : 'light');
  apply();
  window.addEventListener('storage', apply);
  return () => window.removeEventListener('storage', apply);
}

/** For the quick panel and ring pages. */
export function useStoredTheme(): void {
  useEffect(() => followStoredTheme(), []);
}

/** Adds a class to the root element while the calling page is mounted. */
export function useRootClass(name: string): void {
  useEffect(() => {
    const root = document.documentElement;
    root.classList.add(name);
    return () => root.classList.remove(name);
  }, [name]);
}
