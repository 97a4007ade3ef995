// Local times in these cases are those of a UTC+8 zone without daylight saving.
process.env.TZ = 'Asia/Shanghai';

import { afterAll, describe, expect, it } from 'vitest';
import { convertTimestamp, type TimeUnit, type TimestampOutcome } from './timestamp';

const zoneBefore = process.env.TZ;
afterAll(() => {
  process.env.TZ = zoneBefore;
});

describe('convertTimestamp', () => {
  it('runs in the UTC+8 zone', () => {
    expect(new Date(0).getTimezoneOffset()).toBe(-480);
  });

  it.each<[string, TimeUnit, TimestampOutcome]>([
    ['', 'sec', { kind: 'empty' }],
    ['  0 ', 'sec', { kind: 'date', output: '1970-01-01 08:00:00', utc: '1970-01-01T00:00:00.000Z' }],
    ['1700000000', 'sec', { kind: 'date', output: '2023-11-15 06:13:20', utc: '2023-11-14T22:13:20.000Z' }],
    ['1700000000123', 'ms', { kind: 'date', output: '2023-11-15 06:13:20', utc: '2023-11-14T22:13:20.123Z' }],
    ['-1', 'sec', { kind: 'date', output: '1970-01-01 07:59:59', utc: '1969-12-31T23:59:59.000Z' }],
    ['8640000000000', 'sec', { kind: 'date', output: '275760-09-13 08:00:00', utc: '+275760-09-13T00:00:00.000Z' }],
    ['-8640000000000', 'sec', { kind: 'date', output: '-271821-04-20 08:05:43', utc: '-271821-04-20T00:00:00.000Z' }],
    ['8640000000001', 'sec', { kind: 'outOfRange' }],
    ['8640000000000000', 'ms', { kind: 'date', output: '275760-09-13 08:00:00', utc: '+275760-09-13T00:00:00.000Z' }],
    ['-8640000000000001', 'ms', { kind: 'outOfRange' }],
    ['99999999999999999999999999', 'ms', { kind: 'outOfRange' }],
    ['2024-01-01', 'sec', { kind: 'timestamp', output: '1704067200', local: '2024-01-01 08:00:00' }],
    ['2024-01-01 00:00', 'sec', { kind: 'timestamp', output: '1704038400', local: '2024-01-01 00:00:00' }],
    ['2024/01/01 12:30:00.999', 'ms', { kind: 'timestamp', output: '1704083400000', local: '2024-01-01 12:30:00' }],
    ['2024-01-01T00:00:00Z', 'sec', { kind: 'timestamp', output: '1704067200', local: '2024-01-01 08:00:00' }],
    ['1969-12-31T23:59:59.500Z', 'sec', { kind: 'timestamp', output: '-1', local: '1970-01-01 07:59:59' }],
    ['tomorrow-ish', 'sec', { kind: 'unreadable' }],
  ])('%j in %s', (input, unit, outcome) => {
    expect(convertTimestamp(input, unit)).toEqual(outcome);
  });
});
