import type { KindFilter, TextKind } from './types';

export const kindFilters: readonly KindFilter[] = ['all', 'text', 'code', 'url', 'path', 'color'];

const sqlWords = ['select', 'insert', 'update', 'delete', 'with'];
const codeWords = [
  'npx', 'npm', 'pnpm', 'yarn', 'cargo', 'git', 'cd', 'ls', 'dir', 'curl', 'node', 'python',
  'const', 'let', 'function', 'import', 'export', 'def', 'class',
];
const urlPrefixes = ['http://', 'https://', 'www.'];
const wordChar = /[A-Za-z0-9_]/;
const windowsPath = /^[A-Za-z]:\\/;
const hexColor = /^#(?:[0-9A-Fa-f]{3}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$/;

function startsWithIgnoringCase(text: string, prefix: string): boolean {
  return text.slice(0, prefix.length).toLowerCase() === prefix;
}

/** One of `words` at the start, followed by the end of the text or a character outside [A-Za-z0-9_]. */
function startsWithWord(text: string, words: readonly string[]): boolean {
  return words.some((word) => {
    if (!startsWithIgnoringCase(text, word)) return false;
    const next = text.charAt(word.length);
    return next === '' || !wordChar.test(next);
  });
}

function parsesAsJson(text: string): boolean {
  try {
    JSON.parse(text);
    return true;
  } catch {
    return false;
  }
}

/** Sorts a clipboard text into a kind; the first rule that holds decides. */
export function classifyText(text: string): TextKind {
  const trimmed = text.trim();
  if (trimmed === '') return 'text';
  if ((trimmed.startsWith('[') || trimmed.startsWith('{')) && parsesAsJson(trimmed)) return 'json';
  if (startsWithWord(trimmed, sqlWords)) return 'sql';
  if (urlPrefixes.some((prefix) => startsWithIgnoringCase(trimmed, prefix))) return 'url';
  if (windowsPath.test(trimmed)) return 'path';
  if (hexColor.test(trimmed)) return 'color';
  if (startsWithWord(trimmed, codeWords)) return 'code';
  return 'text';
}

export function isCodeFamily(kind: TextKind): boolean {
  return kind === 'json' || kind === 'sql' || kind === 'code';
}

/** Whether a record of `kind` passes `filter`: `code` takes the whole code family. */
export function passesFilter(kind: TextKind, filter: KindFilter): boolean {
  if (filter === 'all') return true;
  if (filter === 'code') return isCodeFamily(kind);
  return kind === filter;
}

/** Monospaced in the lists: the code family, links and paths. */
export function isMonoKind(kind: TextKind): boolean {
  return isCodeFamily(kind) || kind === 'url' || kind === 'path';
}

/** The style-sheet colour of a kind's dot. */
export function kindColor(kind: TextKind): string {
  if (isCodeFamily(kind)) return 'var(--type-code)';
  return `var(--type-${kind})`;
}
