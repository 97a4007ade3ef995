import { vorlAbort, vorlAvailable, vorlHud, vorlRun, vorlWorkdir } from '../../../host/commands';

// The pages' calls of the computer-control engine. Its answer is whatever JSON it printed.

export type EngineAnswer = Record<string, unknown> | unknown[];

/** The engine's answer as a record: an array or a non-object has no fields. */
export function answerFields(answer: EngineAnswer): Record<string, unknown> {
  return Array.isArray(answer) ? {} : answer;
}

/** Whether the engine said it succeeded: `ok` is exactly true. */
export function answeredOk(answer: EngineAnswer): boolean {
  return answerFields(answer).ok === true;
}

const rawKept = 2000;
const summaryKept = 600;

function firstChars(text: string, count: number): string {
  const chars = Array.from(text);
  return chars.length <= count ? text : chars.slice(0, count).join('');
}

/** Reads what the engine printed: an object or array as printed, any other JSON value or non-JSON as a failed answer. */
export function parseEngineOutput(output: string): EngineAnswer {
  let value: unknown;
  try {
    value = JSON.parse(output);
  } catch {
    return { ok: false, raw: firstChars(output, rawKept) };
  }
  if (value !== null && typeof value === 'object') return value as EngineAnswer;
  return { ok: false, value };
}

/**
 * Runs the engine with an argument list under a time-out and reads its answer. A failure of the
 * run itself (no engine, time-out, nothing printed, only standard error) rejects with its text.
 */
export async function callEngine(args: readonly string[], timeoutMs = 30000): Promise<EngineAnswer> {
  const output = await vorlRun({ args: [...args], timeoutMs });
  return parseEngineOutput(typeof output === 'string' ? output : String(output));
}

/** The engine's failure fields that are non-empty texts, else its answer as JSON, shortened. */
export function summarizeEngineResult(answer: EngineAnswer): string {
  const fields = answerFields(answer);
  const said = ['code', 'error', 'message', 'hint'].flatMap((key) => {
    const value = fields[key];
    return typeof value === 'string' && value !== '' ? [value] : [];
  });
  if (said.length > 0) return said.join(' · ');
  return firstChars(JSON.stringify(answer), summaryKept);
}

/** Whether the engine can be found; false when the question fails. */
export async function engineAvailable(): Promise<boolean> {
  try {
    return (await vorlAvailable()) === true;
  } catch {
    return false;
  }
}

/** The engine's work folder; its failure is passed on. */
export async function engineWorkdir(): Promise<string> {
  return String(await vorlWorkdir());
}

/** Ends the running engine, if any; failures are ignored. */
export async function abortEngine(): Promise<void> {
  try {
    await vorlAbort();
  } catch {
    // Nothing was running, or the backend could not end it; the run goes on to its own end.
  }
}

export type HudAction = 'start' | 'say' | 'stop';

/** The desktop status display; its failures are ignored. */
export async function showHud(action: HudAction, text?: string): Promise<void> {
  try {
    await vorlHud(text === undefined ? { action } : { action, text });
  } catch {
    // The display is a courtesy; the run goes on without it.
  }
}
