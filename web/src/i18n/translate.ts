import type { TextKey } from './keys';
import { assembleTables, lookUp, type Lang, type SourceTable, type StringTables, type TextValues } from './tables';

// One set of tables and one language per window: each window runs its own copy of the pages.
let tables: StringTables = assembleTables([]);
let lang: Lang = 'zh';

/** Joins the source tables by key; done once, before the first page renders. */
export function installStringTables(sources: readonly SourceTable[]): void {
  tables = assembleTables(sources);
}

/** The language `translate` answers in. */
export function translationLang(): Lang {
  return lang;
}

export function setTranslationLang(next: Lang): void {
  lang = next;
}

/** The text of `key` in the current language, else in Chinese, else the key itself. */
export function translate(key: TextKey, values?: TextValues): string {
  return lookUp(tables, lang, key, values);
}

/** For keys built at run time from outside values: whether the tables hold the key. */
export function isTextKey(key: string): key is TextKey {
  return tables.zh.has(key);
}
