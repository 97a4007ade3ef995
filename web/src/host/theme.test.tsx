import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { cleanup, click, render } from '../testing/render';
import { followStoredTheme, startingTheme, useTheme } from './theme';

function ThemeSwitch() {
  const { theme, setTheme } = useTheme();
  return (
    <button type="button" onClick={() => setTheme(theme === 'light' ? 'dark' : 'light')}>
      {theme}
    </button>
  );
}

const root = document.documentElement;

beforeEach(() => {
  localStorage.clear();
  window.history.replaceState(null, '', '/');
  root.removeAttribute('data-theme');
});

afterEach(cleanup);

describe('the main window theme', () => {
  it.each([
    { search: '?theme=dark', stored: 'light', expected: 'dark' },
    { search: '?theme=blue', stored: 'dark', expected: 'dark' },
    { search: '', stored: 'Dark', expected: 'light' },
    { search: '', stored: null, expected: 'light' },
  ])('query $search with $stored stored starts $expected', ({ search, stored, expected }) => {
    window.history.replaceState(null, '', `/${search}`);
    if (stored !== null) localStorage.setItem('tavrin-theme', stored);
    expect(startingTheme()).toBe(expected);
  });

  it('marks the root at start and stores each change', () => {
    const { container } = render(<ThemeSwitch />);
    expect(root.getAttribute('data-theme')).toBe('light');
    click(container.querySelector('button'));
    expect(root.getAttribute('data-theme')).toBe('dark');
    expect(localStorage.getItem('tavrin-theme')).toBe('dark');
  });
});

describe('the satellite pages', () => {
  it('follow the stored theme through storage events', () => {
    localStorage.setItem('tavrin-theme', 'dark');
    const stop = followStoredTheme();
    expect(root.getAttribute('data-theme')).toBe('dark');
    localStorage.setItem('tavrin-theme', 'sepia');
    window.dispatchEvent(new StorageEvent('storage', { key: 'tavrin-theme', newValue: 'sepia' }));
    expect(root.getAttribute('data-theme')).toBe('light');
    localStorage.setItem('tavrin-theme', 'dark');
    window.dispatchEvent(new StorageEvent('storage', { key: 'tavrin-theme', newValue: 'dark' }));
    expect(root.getAttribute('data-theme')).toBe('dark');
    stop();
    localStorage.setItem('tavrin-theme', 'light');
    window.dispatchEvent(new StorageEvent('storage', { key: 'tavrin-theme', newValue: 'light' }));
    expect(root.getAttribute('data-theme')).toBe('dark');
  });
});
