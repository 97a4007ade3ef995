export type JsonIndent = 2 | 4 | 8;

export const jsonIndents: readonly JsonIndent[] = [2, 4, 8];

export type JsonOutcome = { kind: 'empty' } | { kind: 'ok'; output: string } | { kind: 'invalid'; message: string };

/**
 * Checks the trimmed input as JSON and writes it again with the chosen indent. The web platform's
 * parser and writer give the rules: doubles for numbers, the last value of a repeated key, array
 * index keys first, the shortest number form, and escapes only where JSON needs them.
 */
export function formatJson(input: string, indent: JsonIndent): JsonOutcome {
  const text = input.trim();
  if (text === '') return { kind: 'empty' };
  try {
    return { kind: 'ok', output: JSON.stringify(JSON.parse(text), null, indent) };
  } catch (error) {
    return { kind: 'invalid', message: error instanceof Error ? error.message : String(error) };
  }
}

/** The compact form of the input, or null when it is not JSON. */
export function minifyJson(input: string): string | null {
  try {
    return JSON.stringify(JSON.parse(input.trim()));
  } catch {
    return null;
  }
}
