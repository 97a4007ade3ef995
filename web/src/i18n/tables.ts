// String tables: each source table maps a dotted key to its Chinese text and, usually, its English
// one. The tables of every layer and feature are merged by key into one flat map per language.

export type Lang = 'zh' | 'en';

/** Chinese text, then English text (absent: the Chinese one is shown). */
export type TextPair = readonly [zh: string, en?: string];

export type SourceTable = Readonly<Record<string, TextPair>>;

export interface StringTables {
  zh: ReadonlyMap<string, string>;
  en: ReadonlyMap<string, string>;
}

export type TextValue = string | number | boolean | null | undefined;
export type TextValues = Readonly<Record<string, TextValue>>;

export function assembleTables(sources: readonly SourceTable[]): StringTables {
  const zh = new Map<string, string>();
  const en = new Map<string, string>();
  for (const source of sources) {
    for (const [key, [zhText, enText]] of Object.entries(source)) {
      zh.set(key, zhText);
      if (enText !== undefined) en.set(key, enText);
    }
  }
  return { zh, en };
}

/** Keys defined by more than one source table. */
export function duplicateKeys(sources: readonly SourceTable[]): string[] {
  const seen = new Set<string>();
  const twice = new Set<string>();
  for (const source of sources) {
    for (const key of Object.keys(source)) {
      if (seen.has(key)) twice.add(key);
      seen.add(key);
    }
  }
  return Array.from(twice);
}

const placeholder = /\{([A-Za-z0-9_]+)\}/g;

/** Names of the `{name}` placeholders of a text, in order of appearance. */
export function placeholderNames(text: string): string[] {
  return Array.from(text.matchAll(placeholder), (match) => match[1]);
}

/** Fills `{name}` placeholders; a name without a value (absent or null) stays written as it is. */
export function fillPlaceholders(text: string, values: TextValues): string {
  return text.replace(placeholder, (whole: string, name: string) => {
    if (!Object.prototype.hasOwnProperty.call(values, name)) return whole;
    const value = values[name];
    return value === undefined || value === null ? whole : String(value);
  });
}

/** The text of `key` in `lang`, else the Chinese text, else the key itself. */
export function lookUp(tables: StringTables, lang: Lang, key: string, values?: TextValues): string {
  const text = tables[lang].get(key) ?? tables.zh.get(key) ?? key;
  return values ? fillPlaceholders(text, values) : text;
}
