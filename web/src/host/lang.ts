import { useSyncExternalStore } from 'react';
import { setTranslationLang, translate, translationLang, type Lang } from '../i18n';
import * as commands from './commands';
import { readStored, writeStored } from './storage';

export type { Lang } from '../i18n';

export const langStorageKey = 'tavrin-lang';
export const langChangeEvent = 'tavrin-lang-change';

// The current language is the one `translate` answers in (one per window); these follow it.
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
  return translationLang();
}

function markRoot(lang: Lang): void {
  document.documentElement.lang = lang === 'en' ? 'en' : 'zh-CN';
}

function tellBackend(lang: Lang): void {
  // Only backend texts stay in the old language when this fails.
  commands.setLang({ lang }).catch(() => undefined);
}

function notifyFollowers(): void {
  for (const follower of Array.from(followers)) follower();
}

function followOtherWindow(event: StorageEvent): void {
  if (event.key !== langStorageKey || !isLang(event.newValue) || event.newValue === currentLang()) return;
  // The window that chose the language has told the backend already.
  setTranslationLang(event.newValue);
  markRoot(event.newValue);
  notifyFollowers();
}

/** Settles the language at load: before the first render of every window. */
export function startLang(): void {
  const lang = detectLang();
  setTranslationLang(lang);
  markRoot(lang);
  tellBackend(lang);
  if (!listeningToStorage) {
    window.addEventListener('storage', followOtherWindow);
    listeningToStorage = true;
  }
}

export function setLang(lang: Lang): void {
  if (lang === currentLang()) return;
  setTranslationLang(lang);
  writeStored(langStorageKey, lang);
  markRoot(lang);
  tellBackend(lang);
  window.dispatchEvent(new Event(langChangeEvent));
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
