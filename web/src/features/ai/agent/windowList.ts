import { callEngine } from './engine';

// The engine's list of visible windows, kept for a moment so that a burst of tool calls (the
// sensitive-window check before each, then a listing) asks the engine once.

export interface WindowFrame {
  x?: unknown;
  y?: unknown;
  w?: unknown;
  h?: unknown;
}

/** One window as the engine's "info" lists it; fields are read leniently. */
export interface WindowEntry {
  hwnd?: unknown;
  title?: unknown;
  process?: unknown;
  minimized?: unknown;
  frame?: WindowFrame;
}

const freshForMs = 2000;

let cached: { takenAt: number; list: WindowEntry[] } | null = null;

/**
 * The window list, from the cache while it is younger than two seconds (counted from when the
 * request that filled it began), else asked afresh. An answer that is no list gives no windows;
 * a failed engine run rejects.
 */
export async function listWindowsCached(): Promise<WindowEntry[]> {
  const now = Date.now();
  if (cached && now - cached.takenAt < freshForMs) return cached.list;
  const answer = await callEngine(['info', '--json'], 15000);
  const list = Array.isArray(answer) ? answer.map((entry) => (entry !== null && typeof entry === 'object' ? (entry as WindowEntry) : {})) : [];
  cached = { takenAt: now, list };
  return list;
}

/** Forgets the kept list, as a fresh page starts. */
export function forgetWindowList(): void {
  cached = null;
}
