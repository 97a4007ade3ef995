import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { translate, type TextKey } from '../i18n';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../testing/fakeBridge';
import { currentLang, detectLang, langChangeEvent, setLang, startLang } from './lang';

let bridge: FakeBridge;

function openAt(search: string): void {
  window.history.replaceState(null, '', `/${search}`);
}

function browserLanguage(language: string): void {
  vi.spyOn(window.navigator, 'language', 'get').mockReturnValue(language);
}

function otherWindowStores(value: string | null): void {
  window.dispatchEvent(new StorageEvent('storage', { key: 'tavrin-lang', newValue: value }));
}

beforeEach(() => {
  localStorage.clear();
  openAt('');
  bridge = installFakeBridge().answer('set_lang', null);
});

afterEach(() => {
  vi.restoreAllMocks();
  removeFakeBridge();
});

describe('detectLang', () => {
  it.each([
    { search: '?lang=en', stored: 'zh', browser: 'zh-CN', expected: 'en' },
    { search: '?lang=zh', stored: 'en', browser: 'en-US', expected: 'zh' },
    { search: '?lang=EN', stored: 'zh', browser: 'en-US', expected: 'zh' },
    { search: '', stored: 'en', browser: 'zh-CN', expected: 'en' },
    { search: '', stored: 'EN', browser: 'zh-CN', expected: 'zh' },
    { search: '', stored: 'fr', browser: 'en-GB', expected: 'en' },
    { search: '', stored: null, browser: 'EN-us', expected: 'en' },
    { search: '', stored: null, browser: 'fr-FR', expected: 'zh' },
  ])('query $search, stored $stored, browser $browser gives $expected', ({ search, stored, browser, expected }) => {
    openAt(search);
    if (stored !== null) localStorage.setItem('tavrin-lang', stored);
    browserLanguage(browser);
    expect(detectLang()).toBe(expected);
  });

  it('treats an unreadable store as empty', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('denied');
    });
    browserLanguage('en-US');
    expect(detectLang()).toBe('en');
  });
});

describe('startLang and setLang', () => {
  it('marks the root, tells the backend at load and does not store a query choice', () => {
    openAt('?lang=en');
    localStorage.setItem('tavrin-lang', 'zh');
    startLang();
    expect(currentLang()).toBe('en');
    expect(document.documentElement.lang).toBe('en');
    expect(bridge.callsOf('set_lang')).toEqual([{ lang: 'en' }]);
    expect(localStorage.getItem('tavrin-lang')).toBe('zh');
  });

  it('switches, stores, tells the backend and announces the change in this window', () => {
    localStorage.setItem('tavrin-lang', 'zh');
    startLang();
    const changes = vi.fn();
    window.addEventListener(langChangeEvent, changes);
    setLang('en');
    setLang('en');
    window.removeEventListener(langChangeEvent, changes);
    expect(currentLang()).toBe('en');
    expect(localStorage.getItem('tavrin-lang')).toBe('en');
    expect(document.documentElement.lang).toBe('en');
    expect(bridge.callsOf('set_lang')).toEqual([{ lang: 'zh' }, { lang: 'en' }]);
    expect(changes).toHaveBeenCalledTimes(1);
  });

  it('switches even when the backend and the store refuse', async () => {
    localStorage.setItem('tavrin-lang', 'en');
    bridge.fail('set_lang', 'no');
    startLang();
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('full');
    });
    setLang('zh');
    await Promise.resolve();
    expect(currentLang()).toBe('zh');
    expect(document.documentElement.lang).toBe('zh-CN');
  });

  it('follows a language stored by another window without telling the backend again', () => {
    localStorage.setItem('tavrin-lang', 'zh');
    startLang();
    bridge.calls.length = 0;
    otherWindowStores('fr');
    expect(currentLang()).toBe('zh');
    otherWindowStores('en');
    expect(currentLang()).toBe('en');
    expect(document.documentElement.lang).toBe('en');
    expect(bridge.calls).toEqual([]);
  });
});

describe('translate', () => {
  it('fills placeholders in the current language', () => {
    localStorage.setItem('tavrin-lang', 'en');
    startLang();
    expect(translate('shell.tools.pendingCount', { n: 0 })).toBe('0 · pending');
    expect(translate('shell.tools.pendingCount')).toBe('{n} · pending');
    expect(translate('shell.no.such.key' as TextKey, { n: 1 })).toBe('shell.no.such.key');
    setLang('zh');
    expect(translate('shell.common.count', { n: 10 })).toBe('10 个');
  });

});
