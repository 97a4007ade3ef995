// The string-table machinery: source tables, their joining, and the look-up in the current language.
export type { JoinedStringTables, TextKey } from './keys';
export { installStringTables, isTextKey, setTranslationLang, translate, translationLang } from './translate';
export { assembleTables, duplicateKeys, fillPlaceholders, lookUp, placeholderNames } from './tables';
export type { Lang, SourceTable, StringTables, TextPair, TextValue, TextValues } from './tables';
