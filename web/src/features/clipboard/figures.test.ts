import { describe, expect, it } from 'vitest';
import { translate } from '../../i18n';
import {
  contentMix,
  filterRecords,
  formatUsage,
  formatWeekChars,
  groupByDay,
  peakDay,
  roomLeft,
  todayCount,
  usedPercent,
  weekChars,
  withKinds,
} from './figures';
import { dayLabel, formatPanelTime, formatShortTime } from './timeForms';
import type { ClipItem } from './types';

const at = (y: number, m: number, d: number, h = 12, min = 0) => new Date(y, m - 1, d, h, min).getTime();

describe('day groups', () => {
  it('splits records at local midnight and orders groups by their first records', () => {
    const items: ClipItem[] = [
      { text: 'after', ts: at(2024, 3, 11, 0, 1) },
      { text: 'before', ts: at(2024, 3, 10, 23, 59) },
      { text: 'evening', ts: at(2024, 3, 10, 18, 0) },
      { text: 'older', ts: at(2024, 3, 1, 9, 30) },
    ];
    const groups = groupByDay(withKinds(items));
    expect(groups.map((group) => group.records.map((record) => record.item.text))).toEqual([
      ['after'],
      ['before', 'evening'],
      ['older'],
    ]);
    expect(groups[1].chars).toBe('before'.length + 'evening'.length);
  });

  it('labels today, yesterday and other days', () => {
    const now = at(2024, 3, 11, 0, 5);
    expect(dayLabel(at(2024, 3, 11, 0, 0), now)).toBe(translate('shell.date.today'));
    expect(dayLabel(at(2024, 3, 10, 23, 59), now)).toBe(translate('shell.date.yesterday'));
    expect(dayLabel(at(2024, 3, 9, 23, 59), now)).toBe(translate('shell.date.monthDay', { m: 3, d: 9 }));
    expect(translate('shell.date.monthDay', { m: 3, d: 9 })).toBe('3 月 9 日');
  });

  it('shows the clock today and the date on other days', () => {
    const now = at(2024, 3, 11, 8);
    expect(formatShortTime(at(2024, 3, 11, 7, 5), now)).toBe('07:05');
    expect(formatShortTime(at(2024, 3, 10, 23, 59), now)).toBe('03-10');
    expect(formatPanelTime(at(2024, 3, 11, 7, 5), now)).toBe('07:05');
    expect(formatPanelTime(at(2024, 3, 2, 23, 9), now)).toBe('3/2 23:09');
  });
});

describe('screen figures', () => {
  const now = at(2024, 3, 11, 10);

  it('counts today from local midnight and the week back from now', () => {
    const items: ClipItem[] = [
      { text: 'abc', ts: at(2024, 3, 11, 0, 0) },
      { text: 'de', ts: at(2024, 3, 10, 23, 59) },
      { text: 'exactly a week', ts: now - 604_800_000 },
      { text: 'too old', ts: now - 604_800_001 },
    ];
    expect(todayCount(items, now)).toBe(1);
    expect(weekChars(items, now)).toBe(3 + 2 + 'exactly a week'.length);
    expect(formatWeekChars(999)).toBe('999');
    expect(formatWeekChars(1000)).toBe('1.0k');
    expect(formatWeekChars(12345)).toBe('12.3k');
  });

  it('finds the busiest of the last 14 days', () => {
    const items: ClipItem[] = [
      { text: 'a', ts: at(2024, 3, 11, 1) },
      { text: 'b', ts: at(2024, 2, 27, 1) },
      { text: 'c', ts: at(2024, 2, 27, 2) },
      { text: 'd', ts: at(2024, 2, 26, 1) },
      { text: 'e', ts: at(2024, 2, 26, 2) },
      { text: 'f', ts: at(2024, 2, 26, 3) },
    ];
    // 26 February is the 15th day back: outside.
    expect(peakDay(items, now)).toBe(2);
    expect(peakDay([], now)).toBe(0);
  });

  it('formats the usage in bytes and kilobytes', () => {
    expect(formatUsage(1023)).toBe('1023 B');
    expect(formatUsage(1024)).toBe('1.0 KB');
    expect(formatUsage(10239)).toBe('10.0 KB');
    expect(formatUsage(10240)).toBe('10 KB');
    expect(formatUsage(1_500_000)).toBe('1465 KB');
  });

  it('fills the gauge at 200 records and beyond', () => {
    expect([usedPercent(0), roomLeft(0)]).toEqual([0, 200]);
    expect([usedPercent(1), roomLeft(1)]).toEqual([1, 199]);
    expect([usedPercent(200), roomLeft(200)]).toEqual([100, 0]);
    expect([usedPercent(300), roomLeft(300)]).toEqual([100, 0]);
  });

  it('counts the code family as one row of the content mix', () => {
    const records = withKinds(['{"a":1}', 'select 1', 'git log', 'plain', 'https://x.io', 'more text'].map((text, i) => ({ text, ts: i })));
    expect(contentMix(records).map(({ kind, count, percent }) => [kind, count, percent])).toEqual([
      ['text', 2, 33],
      ['code', 3, 50],
      ['url', 1, 17],
    ]);
    expect(contentMix([])).toEqual([]);
  });
});

describe('filterRecords', () => {
  const records = withKinds(
    ['Hello WORLD', 'select helloWorld from t', 'https://hello.example', 'unrelated'].map((text, i) => ({ text, ts: i })),
  );

  it('finds a trimmed query in any letter case, inside longer words', () => {
    expect(filterRecords(records, 'all', '  HELLOW ').map((r) => r.item.text)).toEqual(['select helloWorld from t']);
    expect(filterRecords(records, 'all', '   ')).toHaveLength(4);
  });

  it('combines the kind filter with the query', () => {
    expect(filterRecords(records, 'code', 'hello').map((r) => r.item.text)).toEqual(['select helloWorld from t']);
    expect(filterRecords(records, 'url', '').map((r) => r.item.text)).toEqual(['https://hello.example']);
    expect(filterRecords(records, 'path', '')).toEqual([]);
  });
});
