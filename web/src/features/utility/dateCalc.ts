// Dates as calendar days. Offsets and differences count days on the calendar (UTC date
// arithmetic), so a daylight-saving change, where a local day is 23 or 25 hours long, moves
// nothing.

export interface CalendarDate {
  year: number;
  /** 1 to 12. */
  month: number;
  day: number;
}

const dayMs = 86_400_000;
// The web platform's dates reach 100,000,000 days either side of 1970.
const maxTimeMs = 8.64e15;

/** Milliseconds of the day's UTC midnight; years below 100 stay themselves. */
function utcMidnight({ year, month, day }: CalendarDate): number {
  const date = new Date(0);
  date.setUTCFullYear(year, month - 1, day);
  return date.getTime();
}

function calendarOf(ms: number): CalendarDate & { weekday: number } {
  const date = new Date(ms);
  return { year: date.getUTCFullYear(), month: date.getUTCMonth() + 1, day: date.getUTCDate(), weekday: date.getUTCDay() };
}

/** Reads year-month-day ("/" also separates); null when the text names no day of the calendar. */
export function parseDateText(text: string): CalendarDate | null {
  const found = /^(\d{4,6})-(\d{1,2})-(\d{1,2})$/.exec(text.trim().replace(/\//g, '-'));
  if (!found) return null;
  const date = { year: Number(found[1]), month: Number(found[2]), day: Number(found[3]) };
  const ms = utcMidnight(date);
  if (Number.isNaN(ms)) return null;
  const back = calendarOf(ms);
  return back.year === date.year && back.month === date.month && back.day === date.day ? date : null;
}

const pad2 = (n: number) => String(n).padStart(2, '0');

function yearText(year: number): string {
  if (year >= 0 && year <= 9999) return String(year).padStart(4, '0');
  return `${year < 0 ? '-' : '+'}${String(Math.abs(year)).padStart(6, '0')}`;
}

export function formatCalendarDate({ year, month, day }: CalendarDate): string {
  return `${yearText(year)}-${pad2(month)}-${pad2(day)}`;
}

/** Today's local date as year-month-day. */
export function todayText(now: Date = new Date()): string {
  return formatCalendarDate({ year: now.getFullYear(), month: now.getMonth() + 1, day: now.getDate() });
}

export interface DateDifference {
  days: number;
  weeks: number;
  daysOver: number;
  /** Months of 30.44 days, one decimal. */
  months: string;
  /** Years of 365.25 days, two decimals. */
  years: string;
}

/** Whole days between two dates, whichever comes first; null when either is not a date. */
export function dateDifference(startText: string, endText: string): DateDifference | null {
  const start = parseDateText(startText);
  const end = parseDateText(endText);
  if (!start || !end) return null;
  const days = Math.abs(Math.round((utcMidnight(end) - utcMidnight(start)) / dayMs));
  return {
    days,
    weeks: Math.floor(days / 7),
    daysOver: days % 7,
    months: (days / 30.44).toFixed(1),
    years: (days / 365.25).toFixed(2),
  };
}

export interface DateOffset {
  date: string;
  /** 0 for Sunday to 6 for Saturday. */
  weekday: number;
  /** The calendar days moved: the whole part (floor) of the typed number. */
  moved: number;
}

/**
 * The date a number of days after (or, negative, before) the base date. The number is read as the
 * web platform reads numbers (empty counts as 0); a fraction moves floor(n) days. Null when the base
 * is not a date, the number is not one, or the result falls outside the platform's dates.
 */
export function dateOffset(baseText: string, daysText: string): DateOffset | null {
  const base = parseDateText(baseText);
  const n = Number(daysText);
  if (!base || Number.isNaN(n)) return null;
  const moved = Math.floor(n);
  const ms = utcMidnight(base) + moved * dayMs;
  if (!(Math.abs(ms) <= maxTimeMs)) return null;
  const result = calendarOf(ms);
  return { date: formatCalendarDate(result), weekday: result.weekday, moved };
}
