// Lines and blanks as the text panels count them.

/** Lines end at a line feed, with an optional carriage return before it. */
export function splitLines(text: string): string[] {
  return text.split(/\r?\n/);
}

export function joinLines(lines: readonly string[]): string {
  return lines.join('\n');
}

// The full white-space set is exactly what `\s` and String.prototype.trim cover: tab, the line
// breaks, vertical tab, form feed, space, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F,
// U+205F, U+3000 and U+FEFF.

/** Line blanks: space, tab and the ideographic space only. */
export const lineBlankClass = '[ \\t\\u3000]';
