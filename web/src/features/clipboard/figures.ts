import { classifyText, isCodeFamily, kindColor, passesFilter } from './classify';
import { estimateBytes } from './textForms';
import { dayMs, localDateKey, localMidnight } from './timeForms';
import { historyCapacity, type ClipItem, type KindFilter, type TextKind } from './types';

export const weekMs = 7 * dayMs;
const peakDays = 14;

/** A record with the kind it was sorted into, as the lists show it. */
export interface KindedItem {
  item: ClipItem;
  kind: TextKind;
}

export function withKinds(items: readonly ClipItem[]): KindedItem[] {
  return items.map((item) => ({ item, kind: classifyText(item.text) }));
}

/** The records that pass the filter and contain the trimmed query, ignoring case. */
export function filterRecords(records: readonly KindedItem[], filter: KindFilter, query = ''): KindedItem[] {
  const needle = query.trim().toLowerCase();
  return records.filter(
    ({ item, kind }) => passesFilter(kind, filter) && (needle === '' || item.text.toLowerCase().includes(needle)),
  );
}

export function todayCount(items: readonly ClipItem[], now: number): number {
  const midnight = localMidnight(now);
  return items.filter((item) => item.ts >= midnight).length;
}

/** Summed text lengths of the records of the last seven days, counted back from now. */
export function weekChars(items: readonly ClipItem[], now: number): number {
  const start = now - weekMs;
  return items.reduce((sum, item) => (item.ts >= start ? sum + item.text.length : sum), 0);
}

export function formatWeekChars(chars: number): string {
  return chars >= 1000 ? `${(chars / 1000).toFixed(1)}k` : String(chars);
}

/** The largest number of records on one of the 14 local days ending today. */
export function peakDay(items: readonly ClipItem[], now: number): number {
  const today = new Date(now);
  let peak = 0;
  for (let back = 0; back < peakDays; back += 1) {
    const start = new Date(today.getFullYear(), today.getMonth(), today.getDate() - back).getTime();
    const end = new Date(today.getFullYear(), today.getMonth(), today.getDate() - back + 1).getTime();
    const count = items.filter((item) => item.ts >= start && item.ts < end).length;
    peak = Math.max(peak, count);
  }
  return peak;
}

export function usageBytes(items: readonly ClipItem[]): number {
  return items.reduce((sum, item) => sum + estimateBytes(item.text), 0);
}

export function formatUsage(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  return `${(bytes / 1024).toFixed(bytes < 10240 ? 1 : 0)} KB`;
}

export function usedPercent(count: number): number {
  return Math.min(100, Math.round((count / historyCapacity) * 100));
}

export function roomLeft(count: number): number {
  return Math.max(0, historyCapacity - count);
}

export type MixKind = 'text' | 'code' | 'url' | 'color' | 'path';

export interface MixRow {
  kind: MixKind;
  color: string;
  count: number;
  /** Bar width in whole per cent. */
  percent: number;
}

const mixOrder: readonly MixKind[] = ['text', 'code', 'url', 'color', 'path'];

/** The content mix: one row per kind with records, the code family as one row. */
export function contentMix(records: readonly KindedItem[]): MixRow[] {
  const counts = new Map<MixKind, number>();
  for (const { kind } of records) {
    const row: MixKind = isCodeFamily(kind) ? 'code' : (kind as MixKind);
    counts.set(row, (counts.get(row) ?? 0) + 1);
  }
  const total = Math.max(records.length, 1);
  return mixOrder
    .map((kind) => {
      const count = counts.get(kind) ?? 0;
      return { kind, color: kindColor(kind), count, percent: Math.round((count / total) * 100) };
    })
    .filter((row) => row.count > 0);
}

export interface DayGroup {
  /** The local date's first record in list order. */
  first: ClipItem;
  records: KindedItem[];
  chars: number;
}

/** Groups records by local calendar date; groups are ordered by their first records, newest first. */
export function groupByDay(records: readonly KindedItem[]): DayGroup[] {
  const groups = new Map<string, DayGroup>();
  for (const record of records) {
    const key = localDateKey(record.item.ts);
    let group = groups.get(key);
    if (!group) {
      group = { first: record.item, records: [], chars: 0 };
      groups.set(key, group);
    }
    group.records.push(record);
    group.chars += record.item.text.length;
  }
  // A stable sort keeps list order between groups whose first records share a time.
  return Array.from(groups.values()).sort((a, b) => b.first.ts - a.first.ts);
}

/** The same record: records carry no id, so the time and the text together name one. */
export function sameRecord(a: ClipItem, b: ClipItem): boolean {
  return a.ts === b.ts && a.text === b.text;
}
