import { joinLines, splitLines } from './lines';

export interface DedupeOptions {
  /** Compare and emit each line trimmed of all white space. */
  trimLine: boolean;
  /** Let the first blank line through (later ones are duplicates like any line). */
  keepBlank: boolean;
}

/** Drops every line whose key was seen before; emits the keys, joined with line feeds. */
export function dedupeLines(input: string, { trimLine, keepBlank }: DedupeOptions): string {
  const seen = new Set<string>();
  const kept: string[] = [];
  for (const line of splitLines(input)) {
    const key = trimLine ? line.trim() : line;
    if ((key === '' && !keepBlank) || seen.has(key)) continue;
    seen.add(key);
    kept.push(key);
  }
  return joinLines(kept);
}
