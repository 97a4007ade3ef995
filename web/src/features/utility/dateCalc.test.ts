// These cases cross the daylight-saving changes of New York (2024-03-10 and 2024-11-03), where a
// local day is 23 or 25 hours long.
process.env.TZ = 'America/New_York';

import { afterAll, describe, expect, it } from 'vitest';
import { dateDifference, dateOffset, parseDateText, todayText } from './dateCalc';

const zoneBefore = process.env.TZ;
afterAll(() => {
  process.env.TZ = zoneBefore;
});

describe('date arithmetic across daylight-saving changes', () => {
  it('runs in the New York zone', () => {
    expect([new Date(2024, 0, 15).getTimezoneOffset(), new Date(2024, 6, 15).getTimezoneOffset()]).toEqual([300, 240]);
  });

  it.each([
    ['2024-03-09', '1', '2024-03-10', 0, 1],
    ['2024-03-09', '2', '2024-03-11', 1, 2],
    ['2024-03-11', '-1', '2024-03-10', 0, -1],
    ['2024-11-02', '1', '2024-11-03', 0, 1],
    ['2024-11-03', '1', '2024-11-04', 1, 1],
    ['2024-11-04', '-1', '2024-11-03', 0, -1],
    ['2024-01-01', '366', '2025-01-01', 3, 366],
    ['2024-11-03', '1.9', '2024-11-04', 1, 1],
    ['2024-11-03', '-0.5', '2024-11-02', 6, -1],
    ['2024-11-03', '', '2024-11-03', 0, 0],
    ['2024/3/9', ' 30 ', '2024-04-08', 1, 30],
    ['0001-01-01', '-1', '0000-12-31', 0, -1],
    ['2024-01-31', '1e3', '2026-10-27', 2, 1000],
  ])('%s + %j is %s', (base, days, date, weekday, moved) => {
    expect(dateOffset(base, days)).toEqual({ date, weekday, moved });
  });

  it.each([
    ['2024-02-30', '1'],
    ['2024-13-01', '1'],
    ['not a date', '1'],
    ['', '1'],
    ['2024-01-01', 'abc'],
    ['2024-01-01', 'Infinity'],
    ['275760-09-13', '1'],
    ['2024-01-01', '100000000'],
  ])('%j + %j is invalid', (base, days) => {
    expect(dateOffset(base, days)).toBeNull();
  });

  it.each([
    ['2024-03-09', '2024-03-11', 2],
    ['2024-11-04', '2024-11-02', 2],
    ['2024-03-01', '2024-11-30', 274],
    ['2024-01-01', '2024-01-01', 0],
  ])('counts whole days from %s to %s', (start, end, days) => {
    expect(dateDifference(start, end)?.days).toBe(days);
  });

  it('splits a difference into weeks, months and years', () => {
    expect(dateDifference('2020-01-01', '2024-01-01')).toEqual({ days: 1461, weeks: 208, daysOver: 5, months: '48.0', years: '4.00' });
    expect(dateDifference('2024-01-01', 'x')).toBeNull();
  });

  it('reads only days of the calendar, and gives today by the local date', () => {
    expect(parseDateText('2024-02-29')).toEqual({ year: 2024, month: 2, day: 29 });
    expect(parseDateText('2023-02-29')).toBeNull();
    expect(parseDateText('0050-06-01')).toEqual({ year: 50, month: 6, day: 1 });
    // 22:30 on 9 March in New York is already 10 March in UTC.
    expect(todayText(new Date('2024-03-10T03:30:00Z'))).toBe('2024-03-09');
  });
});
