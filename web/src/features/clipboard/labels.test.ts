import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setLang, startLang } from '../../host/lang';
import { installFakeBridge, removeFakeBridge } from '../../testing/fakeBridge';
import { filterLabel, kindLabel } from './labels';

beforeEach(() => {
  localStorage.setItem('tavrin-lang', 'zh');
  installFakeBridge().answer('set_lang', null);
  startLang();
});

afterEach(removeFakeBridge);

describe('kind and filter labels', () => {
  it('name kinds and filters in the current language, and an unknown one by its key', () => {
    expect([kindLabel('url'), kindLabel('code'), filterLabel('all')]).toEqual(['链接', '代码', '全部']);
    setLang('en');
    expect([kindLabel('url'), kindLabel('code'), filterLabel('all')]).toEqual(['Link', 'Code', 'All']);
    expect(kindLabel('nothing')).toBe('shell.kind.nothing');
    expect(filterLabel('nothing')).toBe('shell.filter.nothing');
  });
});
