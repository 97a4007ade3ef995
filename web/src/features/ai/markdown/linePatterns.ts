// Recognisers of single Markdown lines. Written by hand where a regular expression could
// backtrack over long runs of blanks or marks.

const isBlankChar = (c: string): boolean => c === ' ' || c === '\t';

export function isBlankLine(line: string): boolean {
  for (let i = 0; i < line.length; i += 1) if (!isBlankChar(line[i])) return false;
  return true;
}

/** Columns of the leading white space: a space counts 1, a tab 4. */
export function indentWidth(line: string): number {
  let width = 0;
  for (let i = 0; i < line.length; i += 1) {
    if (line[i] === ' ') width += 1;
    else if (line[i] === '\t') width += 4;
    else break;
  }
  return width;
}

/** Removes leading spaces and tabs until `n` columns are gone or another character comes. */
export function stripIndent(line: string, n: number): string {
  let removed = 0;
  let i = 0;
  while (i < line.length && removed < n && isBlankChar(line[i])) {
    removed += line[i] === '\t' ? 4 : 1;
    i += 1;
  }
  return line.slice(i);
}

/** Position after up to three leading spaces. */
function afterSpaces(line: string): number {
  let i = 0;
  while (i < 3 && line[i] === ' ') i += 1;
  return i;
}

export interface FenceOpening {
  mark: string;
  length: number;
  info: string;
}

export function fenceOpening(line: string): FenceOpening | null {
  const match = /^ {0,3}(`{3,}|~{3,})[ \t]*([^ \t`~]*)/.exec(line);
  return match ? { mark: match[1][0], length: match[1].length, info: match[2] } : null;
}

/** Whether `line` closes the fence opened by `open`: the same mark, a run at least as long, nothing after it. */
export function closesFence(line: string, open: FenceOpening): boolean {
  let i = afterSpaces(line);
  let run = 0;
  while (line[i] === open.mark) {
    run += 1;
    i += 1;
  }
  if (run < 3 || run < open.length) return false;
  return isBlankLine(line.slice(i));
}

export interface Heading {
  level: number;
  text: string;
}

export function headingLine(line: string): Heading | null {
  let i = afterSpaces(line);
  let level = 0;
  while (line[i] === '#' && level < 7) {
    level += 1;
    i += 1;
  }
  if (level < 1 || level > 6) return null;
  if (i < line.length && !isBlankChar(line[i])) return null;
  return { level, text: withoutClosingRun(line.slice(i)).trim() };
}

/** Drops a closing run of "#" when white space (or nothing) stands before it. */
function withoutClosingRun(rest: string): string {
  let end = rest.length;
  while (end > 0 && isBlankChar(rest[end - 1])) end -= 1;
  let start = end;
  while (start > 0 && rest[start - 1] === '#') start -= 1;
  if (start === end) return rest;
  if (start === 0 || isBlankChar(rest[start - 1])) return rest.slice(0, start);
  return rest;
}

export function isThematicBreak(line: string): boolean {
  const i = afterSpaces(line);
  const mark = line[i];
  if (mark !== '*' && mark !== '-' && mark !== '_') return false;
  let count = 0;
  for (let k = i; k < line.length; k += 1) {
    if (line[k] === mark) count += 1;
    else if (!isBlankChar(line[k])) return false;
  }
  return count >= 3;
}

/** The content of a quote line, or null when the line is no quote line. */
export function quoteContent(line: string): string | null {
  let i = afterSpaces(line);
  if (line[i] !== '>') return null;
  i += 1;
  if (isBlankChar(line[i] ?? '')) i += 1;
  return line.slice(i);
}

export interface ListMarker {
  ordered: boolean;
  /** The number of an ordered marker, else 1. */
  start: number;
  /** Length of the matched marker text, leading and following white space included. */
  width: number;
}

export function listMarker(line: string): ListMarker | null {
  const match = /^[ \t]*(?:([-*+])|(\d{1,9})[.)])(?:[ \t]+|$)/.exec(line);
  if (!match) return null;
  const ordered = match[2] !== undefined;
  return { ordered, start: ordered ? Number(match[2]) : 1, width: match[0].length };
}

export interface TaskBox {
  checked: boolean;
  /** The text after the box and the white space that follows it. */
  rest: string;
}

export function taskBox(text: string): TaskBox | null {
  const match = /^\[([ xX])\][ \t]+/.exec(text);
  return match ? { checked: match[1] !== ' ', rest: text.slice(match[0].length) } : null;
}
