import { readStored, writeStored } from '../../host/storage';
import { translate, type TextKey } from '../../i18n';
import { aiServiceBase, clearSession, registeredToken } from '../../services';

// The page side of the online file conversion service: upload one file with its target format,
// follow the job, download the result.

export const serverKey = 'tavrin-convert-server';
export const recentKey = 'tavrin-convert-recent';
export const recentLimit = 8;

/** How long a job is followed before the conversion gives up. */
export const jobDeadlineMs = 240_000;
/** The pause before each status request. */
export const pollIntervalMs = 700;

export interface Formats {
  /** Source extension (lower case, no dot) -> the target formats the service offers for it. */
  pairs: Record<string, string[]>;
  max_upload_mb: number;
}

export interface RecentConversion {
  name: string;
  target: string;
  out: string;
  ts: number;
}

function withoutTrailingSlashes(text: string): string {
  return text.replace(/\/+$/, '');
}

/** The conversion service of the build: the origin of the online service. */
export function builtInConvertBase(): string {
  return new URL(aiServiceBase).origin;
}

/** The base address every request starts with; read afresh so a new setting applies at once. */
export function convertBaseUrl(): string {
  const stored = readStored(serverKey);
  return withoutTrailingSlashes(stored ? stored : builtInConvertBase());
}

/** Stores an address; an empty text brings back the built-in one. */
export function setConvertBaseUrl(text: string): void {
  writeStored(serverKey, withoutTrailingSlashes(text.trim()));
}

function originOf(address: string): string | null {
  try {
    return new URL(address).origin;
  } catch {
    return null;
  }
}

/**
 * The session token may go only to the built-in service: an address typed into the panel is
 * somebody else's server, and the token would sign them in as this user.
 */
export function tokenForConversion(): string | null {
  const origin = originOf(convertBaseUrl());
  if (origin === null || origin === 'null' || origin !== originOf(builtInConvertBase())) return null;
  return registeredToken();
}

/** The message of a failed answer: the body's `detail` when it is a text, else the status. */
export async function responseErrorText(response: Response): Promise<string> {
  try {
    const body: unknown = JSON.parse(await response.text());
    if (body !== null && typeof body === 'object') {
      const detail = (body as { detail?: unknown }).detail;
      if (typeof detail === 'string') return detail;
    }
  } catch {
    // Not JSON: the status says it.
  }
  return translate('panel.convert.err.request', { status: response.status });
}

async function failWith(response: Response): Promise<never> {
  throw new Error(await responseErrorText(response));
}

function isOk(response: Response): boolean {
  return response.status >= 200 && response.status <= 299;
}

export async function fetchFormats(): Promise<Formats> {
  const response = await fetch(`${convertBaseUrl()}/formats`);
  if (!isOk(response)) return failWith(response);
  return (await response.json()) as Formats;
}

const targetPattern = /^[A-Za-z0-9]{1,16}$/;

/**
 * The targets the service offers for a source extension that can be a file extension: 1 to 16
 * ASCII letters and digits. Anything else (a path, dots, spaces) is not offered at all.
 */
export function targetsFor(formats: Formats | null, ext: string): string[] {
  if (!formats || ext === '' || typeof formats.pairs !== 'object' || formats.pairs === null) return [];
  if (!Object.prototype.hasOwnProperty.call(formats.pairs, ext)) return [];
  const targets: unknown = formats.pairs[ext];
  if (!Array.isArray(targets)) return [];
  return targets.filter((target): target is string => typeof target === 'string' && targetPattern.test(target));
}

/** The service's upload limit in bytes; null when the answer names none. */
export function uploadLimitBytes(formats: Formats | null): number | null {
  const mb = formats?.max_upload_mb;
  return typeof mb === 'number' && Number.isFinite(mb) ? mb * 1048576 : null;
}

// A quoted multipart parameter: the characters that would end or break it are percent-encoded,
// as browsers do.
function quotedParameter(text: string): string {
  return text.replace(/\r/g, '%0D').replace(/\n/g, '%0A').replace(/"/g, '%22');
}

function boundary(): string {
  const bytes = new Uint8Array(16);
  crypto.getRandomValues(bytes);
  return `----TavrinBoundary${Array.from(bytes, (byte) => byte.toString(16).padStart(2, '0')).join('')}`;
}

function blobBytes(blob: Blob): Promise<Uint8Array> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(new Uint8Array(reader.result as ArrayBuffer));
    reader.onerror = () => reject(reader.error ?? new Error('the file could not be read'));
    reader.readAsArrayBuffer(blob);
  });
}

/** The upload body: part `file` with the bytes and part `target`. */
export async function multipartBody(file: File, target: string): Promise<{ body: Uint8Array<ArrayBuffer>; contentType: string }> {
  const mark = boundary();
  const encoder = new TextEncoder();
  const type = file.type || 'application/octet-stream';
  const head = encoder.encode(
    `--${mark}\r\nContent-Disposition: form-data; name="file"; filename="${quotedParameter(file.name)}"\r\n` +
      `Content-Type: ${type.replace(/[\r\n]/g, '')}\r\n\r\n`,
  );
  const tail = encoder.encode(`\r\n--${mark}\r\nContent-Disposition: form-data; name="target"\r\n\r\n${target}\r\n--${mark}--\r\n`);
  const bytes = await blobBytes(file);
  const body = new Uint8Array(head.length + bytes.length + tail.length);
  body.set(head, 0);
  body.set(bytes, head.length);
  body.set(tail, head.length + bytes.length);
  return { body, contentType: `multipart/form-data; boundary=${mark}` };
}

/** Uploads the file; the token, when given, is the only credential any request carries. */
export async function postJob(file: File, target: string, token: string | null): Promise<Response> {
  const { body, contentType } = await multipartBody(file, target);
  const headers: Record<string, string> = { 'Content-Type': contentType };
  if (token !== null) headers.Authorization = `Bearer ${token}`;
  return fetch(`${convertBaseUrl()}/jobs`, { method: 'POST', headers, body });
}

interface JobStatus {
  status?: unknown;
  error?: unknown;
}

/** The status answer; null when the body is not a JSON object. */
function parseStatus(text: string): JobStatus | null {
  try {
    const value: unknown = JSON.parse(text);
    return value !== null && typeof value === 'object' ? value : null;
  } catch {
    return null;
  }
}

function wait(ms: number): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

/**
 * Converts one file on the service and answers the result's bytes; every failure throws an Error
 * with the text to show. `onStage` hears the display text of each step.
 */
export async function runConversion(file: File, target: string, onStage?: (text: string) => void): Promise<Uint8Array<ArrayBuffer>> {
  const stage = (key: TextKey) => onStage?.(translate(key));
  stage('panel.convert.stage.upload');
  const token = tokenForConversion();
  let response = await postJob(file, target, token);
  if (response.status === 401 && token !== null) {
    clearSession();
    response = await postJob(file, target, null);
  }
  if (!isOk(response)) return failWith(response);
  const job = (await response.json()) as { id?: unknown };
  const id = String(job?.id);

  const deadline = Date.now() + jobDeadlineMs;
  while (Date.now() < deadline) {
    await wait(pollIntervalMs);
    const statusResponse = await fetch(`${convertBaseUrl()}/jobs/${id}`);
    const answer = parseStatus(await statusResponse.text());
    if (answer === null) throw new Error(translate('panel.convert.err.request', { status: statusResponse.status }));
    const status = answer.status;
    if (status === 'error') {
      const error = answer.error;
      throw new Error(typeof error === 'string' && error !== '' ? error : translate('panel.convert.err.failed'));
    }
    if (status === 'done') {
      stage('panel.convert.stage.download');
      const result = await fetch(`${convertBaseUrl()}/jobs/${id}/file`);
      if (!isOk(result)) return failWith(result);
      return new Uint8Array(await result.arrayBuffer());
    }
    stage(status === 'queued' ? 'panel.convert.stage.queued' : 'panel.convert.stage.working');
  }
  throw new Error(translate('panel.convert.err.timeout'));
}

/** The stored recent list, newest first; empty when it is missing or damaged. */
export function loadRecentConversions(): RecentConversion[] {
  const stored = readStored(recentKey);
  if (stored === null) return [];
  try {
    const value: unknown = JSON.parse(stored);
    return Array.isArray(value) ? (value as RecentConversion[]) : [];
  } catch {
    return [];
  }
}

/** Puts a saved conversion in front of the stored list, keeping the newest entries; answers the new list. */
export function recordConversion(entry: RecentConversion): RecentConversion[] {
  const list = [entry, ...loadRecentConversions()].slice(0, recentLimit);
  writeStored(recentKey, JSON.stringify(list));
  return list;
}
