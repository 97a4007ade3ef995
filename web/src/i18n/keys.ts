import type { SourceTable } from './tables';

/**
 * The types of the string tables the pages join. The place that joins them registers them here
 * by declaration merging, so `TextKey` is the union of every table's keys and a misspelt key
 * fails the type check.
 */
// eslint-disable-next-line @typescript-eslint/no-empty-object-type -- declaration merging fills it; only an interface can be merged
export interface JoinedStringTables {}

type KeysOf<Table> = Table extends SourceTable ? keyof Table & string : never;

/** A key of one of the joined string tables. */
export type TextKey = KeysOf<JoinedStringTables[keyof JoinedStringTables]>;
