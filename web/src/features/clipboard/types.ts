export type { ClipItem } from '../../tools/mainScreens';

/** What `classifyText` sorts a clipboard text into. */
export type TextKind = 'json' | 'sql' | 'url' | 'path' | 'color' | 'code' | 'text';

/** The filters of the history lists, in display order. */
export type KindFilter = 'all' | 'text' | 'code' | 'url' | 'path' | 'color';

/** The limit the pages show and compute with; the backend keeps the same one. */
export const historyCapacity = 200;
