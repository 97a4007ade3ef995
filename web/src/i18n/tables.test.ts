import { describe, expect, it } from 'vitest';
import { assembleTables, duplicateKeys, lookUp, type SourceTable } from './tables';

describe('assembly and look-up', () => {
  const first: SourceTable = { 'shell.a.x': ['甲 {n}', 'A {n}'], 'shell.a.only': ['只有中文'] };
  const second: SourceTable = { 'shell.b.y': ['乙', 'B'], 'shell.a.x': ['重复', 'again'] };

  it('finds keys given twice', () => {
    expect(duplicateKeys([first, second])).toEqual(['shell.a.x']);
    expect(duplicateKeys([first])).toEqual([]);
  });

  it.each([
    { lang: 'en', key: 'shell.b.y', values: undefined, text: 'B' },
    { lang: 'en', key: 'shell.a.only', values: undefined, text: '只有中文' },
    { lang: 'zh', key: 'shell.missing', values: undefined, text: 'shell.missing' },
    { lang: 'zh', key: 'shell.b.y', values: undefined, text: '乙' },
  ] as const)('$lang $key gives $text', ({ lang, key, values, text }) => {
    expect(lookUp(assembleTables([first, { 'shell.b.y': ['乙', 'B'] }]), lang, key, values)).toBe(text);
  });

  it.each([
    { template: 'x {n} y', values: {}, text: 'x {n} y' },
    { template: 'x {n} y', values: { n: 0 }, text: 'x 0 y' },
    { template: 'x {n} y', values: { n: '' }, text: 'x  y' },
    { template: 'x {n} y', values: { n: null }, text: 'x {n} y' },
    { template: '{a}{b}{a}', values: { a: 1, b: false }, text: '1false1' },
    { template: '{action}失败：{reason}', values: { action: '关闭', reason: 'x' }, text: '关闭失败：x' },
    { template: '{not valid} {toString}', values: { 'not valid': 1 }, text: '{not valid} {toString}' },
  ])('fills $template with $values', ({ template, values, text }) => {
    expect(lookUp(assembleTables([{ 'shell.t.t': [template] }]), 'en', 'shell.t.t', values)).toBe(text);
  });
});
