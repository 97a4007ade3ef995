import { clipboardEnabled, clipboardList } from '../../host/commands';
import type { ClipItem } from './types';

/** A record of a `clipboard_list` answer, or null for anything else. */
function readClipItem(entry: unknown): ClipItem | null {
  if (typeof entry !== 'object' || entry === null) return null;
  const { text, ts } = entry as { text?: unknown; ts?: unknown };
  return typeof text === 'string' && typeof ts === 'number' ? { text, ts } : null;
}

/** The records of a `clipboard_list` answer; anything that is not a record is left out. */
export function readClipItems(value: unknown): ClipItem[] {
  if (!Array.isArray(value)) return [];
  const items: ClipItem[] = [];
  for (const entry of value as unknown[]) {
    const item = readClipItem(entry);
    if (item) items.push(item);
  }
  return items;
}

/**
 * The history as a page last received it: the records, newest first, and the backend's serial
 * of each (empty when the answer carried none). A serial always names the same record, so the
 * next load asks only for the records this list lacks.
 */
export interface HeldList {
  readonly serials: readonly number[];
  readonly items: ClipItem[];
}

export const nothingHeld: HeldList = { serials: [], items: [] };

const isPosition = (value: unknown, count: number): value is number =>
  typeof value === 'number' && Number.isInteger(value) && value >= 0 && value < count;

/**
 * The full list from an answer to `clipboard_list` {known: held.serials}: {serials, items} where
 * an item is a record or the position of one in `held`. A plain array is taken as the whole
 * list. Null when the answer does not fit `held` or holds anything else.
 */
export function resolveListAnswer(answer: unknown, held: HeldList): HeldList | null {
  if (Array.isArray(answer)) return { serials: [], items: readClipItems(answer) };
  if (typeof answer !== 'object' || answer === null) return null;
  const { serials, items } = answer as { serials?: unknown; items?: unknown };
  if (!Array.isArray(serials) || !Array.isArray(items) || serials.length !== items.length) return null;
  const resolved: ClipItem[] = [];
  for (let i = 0; i < items.length; i += 1) {
    const entry: unknown = items[i];
    const serial: unknown = serials[i];
    if (typeof serial !== 'number') return null;
    if (typeof entry === 'number') {
      if (!isPosition(entry, held.items.length) || held.serials[entry] !== serial) return null;
      resolved.push(held.items[entry]);
    } else {
      const item = readClipItem(entry);
      if (!item) return null;
      resolved.push(item);
    }
  }
  return { serials: serials as number[], items: resolved };
}

/** Where a page loads the history from: the backend's two commands, or a stand-in. */
export interface HistorySource {
  list: (args?: { known?: readonly number[] | null }) => Promise<unknown>;
  enabled: () => Promise<unknown>;
}

export const backendHistory: HistorySource = { list: clipboardList, enabled: clipboardEnabled };

/**
 * Loads the history and the recording switch together, sending only what `held` lacks; rejects
 * when either call fails. An answer that does not fit is asked for again whole.
 */
export async function loadHistory(source: HistorySource, held: HeldList = nothingHeld): Promise<{ list: HeldList; enabled: boolean }> {
  const [answer, enabled] = await Promise.all([source.list({ known: held.serials }), source.enabled()]);
  const list = resolveListAnswer(answer, held) ?? { serials: [], items: readClipItems(await source.list()) };
  return { list, enabled: enabled === true };
}
