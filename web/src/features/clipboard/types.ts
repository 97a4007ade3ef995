/** One clipboard history entry as the backend lists it: newest first. */
export interface ClipItem {
  text: string;
  /** Milliseconds since 1970. */
  ts: number;
}

/** What `classifyText` sorts a clipboard text into. */
export type TextKind = 'json' | 'sql' | 'url' | 'path' | 'color' | 'code' | 'text';

/** The filters of the history lists, in display order. */
export type KindFilter = 'all' | 'text' | 'code' | 'url' | 'path' | 'color';

/** The limit the pages show and compute with; the backend keeps the same one. */
export const historyCapacity = 200;
