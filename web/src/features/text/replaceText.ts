export interface ReplaceOptions {
  useRegex: boolean;
  caseSensitive: boolean;
}

export interface ReplaceOutcome {
  result: string;
  count: number;
  /** The engine's reason when the pattern does not compile. */
  error?: string;
}

const specialChars = /[.*+?^${}()|[\]\\]/g;

export function escapeRegExp(text: string): string {
  return text.replace(specialChars, '\\$&');
}

/** The reason of a compile error without the engine's repeated "Invalid regular expression: /p/f: ". */
function compileReason(error: unknown, pattern: string, flags: string): string {
  const message = error instanceof Error ? error.message : String(error);
  const prefix = `Invalid regular expression: /${pattern}/${flags}: `;
  return message.startsWith(prefix) ? message.slice(prefix.length) : message;
}

/**
 * Replaces every match of the find text. The replacement understands $1, $&, $$ in both modes; in
 * plain mode the find text matches literally. A bad pattern leaves the input as it is.
 */
export function replaceText(input: string, find: string, replacement: string, options: ReplaceOptions): ReplaceOutcome {
  if (input === '' || find === '') return { result: input, count: 0 };
  const pattern = options.useRegex ? find : escapeRegExp(find);
  const flags = options.caseSensitive ? 'g' : 'gi';
  let matcher: RegExp;
  try {
    matcher = new RegExp(pattern, flags);
  } catch (error) {
    return { result: input, count: 0, error: compileReason(error, pattern, flags) };
  }
  let count = 0;
  for (const _ of input.matchAll(matcher)) count += 1;
  return { result: input.replace(matcher, replacement), count };
}
