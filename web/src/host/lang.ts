import { useSyncExternalStore } from 'react';
import { invokeCommand } from './bridge';
import { stringSources } from '../app/strings';
import { assembleTables, lookUp, type Lang, type TextValues } from '../i18n/tables';
import { readStored, writeStored } from './storage';

export type { Lang } from '../i18n/tables';

export const langStorageKey = 'tavrin-lang';
export const langChangeEvent = 'tavrin-lang-change';

const tables = assembleTables(stringSources);

// One value per window: each window runs its own copy of the pages.
let current: Lang = 'zh';
const followers = new Set<() => void>();
let listeningToStorage = false;

export function isLang(value: unknown): value is Lang {
  return value === 'zh' || value === 'en';
}

/** The starting language: the `lang` query parameter, then the stored choice, then the browser's. */
export function detectLang(): Lang {
  const asked = new URLSearchParams(window.location.search).get('lang');
  if (isLang(asked)) return asked;
  const stored = readStored(langStorageKey);
  if (isLang(stored)) return stored;
  return (navigator.language || '').toLowerCase().startsWith('en') ? 'en' : 'zh';
}

export function currentLang(): Lang {
  return current;
}

function markRoot(lang: Lang): void {
  document.documentElement.lang = lang === 'en' ? 'en' : 'zh-CN';
}

function tellBackend(lang: Lang): void {
  // Only backend texts stay in the old language when this fails.
  invokeCommand('set_lang', { lang }).catch(() => undefined);
}

function notifyFollowers(): void {
  for (const follower of Array.from(followers)) follower();
}

function followOtherWindow(event: StorageEvent): void {
  if (event.key !== langStorageKey || !isLang(event.newValue) || event.newValue === current) return;
  // The window that chose the language has told the backend already.
  current = event.newValue;
  markRoot(current);
  notifyFollowers();
}

/** Settles the language at load: before the first render of every window. */
export function startLang(): void {
  current = detectLang();
  markRoot(current);
  tellBackend(current);
  if (!listeningToStorage) {
    window.addEventListener('storage', followOtherWindow);
    listeningToStorage = true;
  }
}

export function setLang(lang: Lang): void {
  if (lang === current) return;
  current = lang;
  writeStored(langStorageKey, lang);
  markRoot(lang);
  tellBackend(lang);
  window.dispatchEvent(new Event(langChangeEvent));
}

/** The text of `key` in the current language, else in Chinese, else the key itself. */
export function translate(key: string, values?: TextValues): string {
  return lookUp(tables, current, key, values);
}

function subscribe(onChange: () => void): () => void {
  window.addEventListener(langChangeEvent, onChange);
  followers.add(onChange);
  return () => {
    window.removeEventListener(langChangeEvent, onChange);
    followers.delete(onChange);
  };
}

export interface LangHandle {
  t: typeof translate;
  lang: Lang;
  setLang: typeof setLang;
}

/** Re-renders the calling component whenever this window's language changes. */
export function useLang(): LangHandle {
  const lang = useSyncExternalStore(subscribe, currentLang, currentLang);
  return { t: translate, lang, setLang };
}
