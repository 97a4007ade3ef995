import { describe, expect, it } from 'vitest';
import { duplicateKeys, placeholderNames, translate, type SourceTable } from '../i18n';
import { stringSources } from './strings';

const sources: readonly SourceTable[] = stringSources;

describe('the assembled string tables', () => {
  it('define every key once across all source tables', () => {
    expect(duplicateKeys(sources)).toEqual([]);
  });

  it('give every key a Chinese and an English text with the same placeholders', () => {
    const faults: string[] = [];
    for (const source of sources) {
      for (const [key, [zh, en]] of Object.entries(source)) {
        if (!/^(shell|panel)\.[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*$/.test(key)) faults.push(`${key}: key shape`);
        if (!zh || !en) faults.push(`${key}: missing text`);
        else if (placeholderNames(zh).sort().join() !== placeholderNames(en).sort().join()) faults.push(`${key}: placeholders`);
      }
    }
    expect(faults).toEqual([]);
  });
});

describe('the key type', () => {
  it('takes the keys of every table and refuses others', () => {
    expect([translate('shell.common.open'), translate('shell.nav.tools'), translate('panel.clipboard.clear')]).toEqual(['打开', '工具库', '清空']);
    // @ts-expect-error a key that no table defines fails the type check
    expect(translate('shell.common.opne')).toBe('shell.common.opne');
  });
});
