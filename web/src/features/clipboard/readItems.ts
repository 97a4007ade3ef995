import type { ClipItem } from './types';

/** The records of a `clipboard_list` answer; anything that is not a record is left out. */
export function readClipItems(value: unknown): ClipItem[] {
  if (!Array.isArray(value)) return [];
  const items: ClipItem[] = [];
  for (const entry of value as unknown[]) {
    if (typeof entry !== 'object' || entry === null) continue;
    const { text, ts } = entry as { text?: unknown; ts?: unknown };
    if (typeof text === 'string' && typeof ts === 'number') items.push({ text, ts });
  }
  return items;
}

/** Loads the history and the recording switch together; rejects when either call fails. */
export async function loadHistory(invoke: (name: string) => Promise<unknown>): Promise<{ items: ClipItem[]; enabled: boolean }> {
  const [list, enabled] = await Promise.all([invoke('clipboard_list'), invoke('clipboard_enabled')]);
  return { items: readClipItems(list), enabled: enabled === true };
}
