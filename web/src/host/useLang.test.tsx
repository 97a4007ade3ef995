import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../testing/fakeBridge';
import { cleanup, render, textOf } from '../testing/render';
import { setLang, startLang, useLang } from './lang';

function Greeting() {
  const { t, lang } = useLang();
  return (
    <p>
      {lang}:{t('shell.common.open')}
    </p>
  );
}

let bridge: FakeBridge;

beforeEach(() => {
  localStorage.setItem('tavrin-lang', 'zh');
  bridge = installFakeBridge().answer('set_lang', null);
  startLang();
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
});

describe('useLang', () => {
  it('re-renders on a switch in this window and on one stored by another window', () => {
    const { container } = render(<Greeting />);
    expect(textOf(container)).toBe('zh:打开');
    act(() => setLang('en'));
    expect(textOf(container)).toBe('en:Open');
    act(() => {
      window.dispatchEvent(new StorageEvent('storage', { key: 'tavrin-lang', newValue: 'zh' }));
    });
    expect(textOf(container)).toBe('zh:打开');
    expect(bridge.callsOf('set_lang')).toEqual([{ lang: 'zh' }, { lang: 'en' }]);
  });
});
