export type TimeUnit = 'sec' | 'ms';

export type TimestampOutcome =
  | { kind: 'empty' }
  | { kind: 'outOfRange' }
  | { kind: 'unreadable' }
  /** A number read as a time: the local time, and the UTC time in ISO form. */
  | { kind: 'date'; output: string; utc: string }
  /** A date read as a number of seconds or milliseconds, and its local time. */
  | { kind: 'timestamp'; output: string; local: string };

// The web platform's times reach 100,000,000 days either side of 1970.
const maxTimeMs = 8.64e15;

const pad2 = (n: number) => String(n).padStart(2, '0');

/** Local time as year-month-day hours:minutes:seconds; every field but the year has two digits. */
export function formatLocalTime(date: Date): string {
  const day = `${date.getFullYear()}-${pad2(date.getMonth() + 1)}-${pad2(date.getDate())}`;
  return `${day} ${pad2(date.getHours())}:${pad2(date.getMinutes())}:${pad2(date.getSeconds())}`;
}

export function isIntegerText(text: string): boolean {
  return /^-?\d+$/.test(text.trim());
}

/** Reads the trimmed input as a timestamp in the unit when it is an integer, else as a date. */
export function convertTimestamp(input: string, unit: TimeUnit): TimestampOutcome {
  const text = input.trim();
  if (text === '') return { kind: 'empty' };
  if (isIntegerText(text)) {
    const ms = Number(text) * (unit === 'sec' ? 1000 : 1);
    if (!(Math.abs(ms) <= maxTimeMs)) return { kind: 'outOfRange' };
    const date = new Date(ms);
    return { kind: 'date', output: formatLocalTime(date), utc: date.toISOString() };
  }
  // A date alone is UTC midnight; a date and a time without an offset are local time.
  const date = new Date(text.replace(/\//g, '-').replace(' ', 'T'));
  const ms = date.getTime();
  if (Number.isNaN(ms)) return { kind: 'unreadable' };
  const seconds = Math.floor(ms / 1000);
  return { kind: 'timestamp', output: String(unit === 'sec' ? seconds : seconds * 1000), local: formatLocalTime(date) };
}
