// Tool arguments as the model sends them, read leniently: a wrong type counts as absent.

export type ToolArgs = Readonly<Record<string, unknown>>;

/** A number, or a text that reads as a finite number; else undefined. */
export function numberArg(args: ToolArgs, key: string): number | undefined {
  const value = args[key];
  if (typeof value === 'number') return Number.isFinite(value) ? value : undefined;
  if (typeof value === 'string' && value.trim() !== '') {
    const read = Number(value);
    return Number.isFinite(read) ? read : undefined;
  }
  return undefined;
}

/** An option where 0 means "not given" as well as absence does. */
export function optionArg(args: ToolArgs, key: string): number | undefined {
  const value = numberArg(args, key);
  return value === 0 ? undefined : value;
}

/** The empty text for null or absent, else the value's text form. */
export function textForm(value: unknown): string {
  if (value === undefined || value === null) return '';
  // eslint-disable-next-line @typescript-eslint/no-base-to-string -- any value, an object too, reads as what String makes of it
  return String(value);
}

/** The empty text for null or absent, else the argument's text form. */
export function textArg(args: ToolArgs, key: string): string {
  return textForm(args[key]);
}

/** Nearest integer, halves upward. */
export function roundHalfUp(value: number): number {
  return Math.floor(value + 0.5);
}

/** A number as the engine's command line writes it: plain decimal digits, never an exponent for whole numbers. */
export function decimal(value: number): string {
  if (Number.isInteger(value)) return BigInt(value).toString();
  return String(value);
}

/** A value from an engine answer as text: absent is empty, texts as they are, the rest as JSON. */
export function fieldText(value: unknown): string {
  if (value === undefined || value === null) return '';
  if (typeof value === 'string') return value;
  if (typeof value === 'number') return decimal(value);
  if (typeof value === 'boolean') return String(value);
  return JSON.stringify(value);
}

/** A field of an engine record; anything that is not a record has none. */
export function fieldOf(record: unknown, key: string): unknown {
  return record !== null && typeof record === 'object' && !Array.isArray(record) ? (record as Record<string, unknown>)[key] : undefined;
}
