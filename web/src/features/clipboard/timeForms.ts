import { translate } from '../../i18n';

// Every time form is in local time; every field but the year is padded to two digits.

export const dayMs = 86_400_000;

function pad2(value: number): string {
  return String(value).padStart(2, '0');
}

export function formatClock(ts: number): string {
  const date = new Date(ts);
  return `${pad2(date.getHours())}:${pad2(date.getMinutes())}`;
}

export function formatFull(ts: number): string {
  const date = new Date(ts);
  return `${date.getFullYear()}-${pad2(date.getMonth() + 1)}-${pad2(date.getDate())} ${formatClock(ts)}`;
}

/** The time of the local midnight that starts the day of `ts`. */
export function localMidnight(ts: number): number {
  const date = new Date(ts);
  return new Date(date.getFullYear(), date.getMonth(), date.getDate()).getTime();
}

/** A key of the local calendar date of `ts`. */
export function localDateKey(ts: number): string {
  const date = new Date(ts);
  return `${date.getFullYear()}-${date.getMonth() + 1}-${date.getDate()}`;
}

export function isSameLocalDate(ts: number, other: number): boolean {
  return localDateKey(ts) === localDateKey(other);
}

/** The clock today, else month-day. */
export function formatShortTime(ts: number, now: number = Date.now()): string {
  if (isSameLocalDate(ts, now)) return formatClock(ts);
  const date = new Date(ts);
  return `${pad2(date.getMonth() + 1)}-${pad2(date.getDate())}`;
}

/** The clock today, else month/day unpadded and the clock. */
export function formatPanelTime(ts: number, now: number = Date.now()): string {
  if (isSameLocalDate(ts, now)) return formatClock(ts);
  const date = new Date(ts);
  return `${date.getMonth() + 1}/${date.getDate()} ${formatClock(ts)}`;
}

/** The heading of a day group: today, yesterday or the month and day. */
export function dayLabel(ts: number, now: number = Date.now()): string {
  const midnight = localMidnight(ts);
  const today = localMidnight(now);
  if (midnight === today) return translate('shell.date.today');
  if (midnight === today - dayMs) return translate('shell.date.yesterday');
  const date = new Date(ts);
  return translate('shell.date.monthDay', { m: date.getMonth() + 1, d: date.getDate() });
}
