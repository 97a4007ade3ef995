import { translate } from '../i18n';
import { RelayError } from './relayError';
import { aiServiceBase } from './serviceBase';
import { clearSession, storedToken } from './session';

export type RelayMethod = 'GET' | 'POST';

interface ErrorAnswer {
  error?: { code?: unknown; message?: unknown };
}

function filledText(value: unknown): string | null {
  return typeof value === 'string' && value !== '' ? value : null;
}

function networkError(): RelayError {
  return new RelayError(0, 'NETWORK', translate('shell.ai.err.network'));
}

/**
 * One JSON call of the service. Answers the parsed body (null when it is empty or no JSON);
 * every failure, an unreachable service included, throws a RelayError.
 */
export async function relayRequest<T = unknown>(method: RelayMethod, path: string, body?: unknown, token?: string): Promise<T | null> {
  const headers: Record<string, string> = { 'Content-Type': 'application/json' };
  if (token) headers.Authorization = `Bearer ${token}`;
  let status: number;
  let text: string;
  try {
    const response = await fetch(aiServiceBase + path, {
      method,
      headers,
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    status = response.status;
    // A connection that breaks in the middle of the body fails here, like one that never opened.
    text = await response.text();
  } catch {
    throw networkError();
  }
  let parsed: unknown = null;
  if (text !== '') {
    try {
      parsed = JSON.parse(text);
    } catch {
      parsed = null;
    }
  }
  if (status < 200 || status > 299) {
    const error = parsed !== null && typeof parsed === 'object' ? (parsed as ErrorAnswer).error : undefined;
    const code = filledText(error?.code) ?? `HTTP_${status}`;
    const message = filledText(error?.message) ?? (text !== '' ? Array.from(text).slice(0, 200).join('') : translate('shell.ai.err.network'));
    throw new RelayError(status, code, message);
  }
  return parsed as T | null;
}

function needLogin(message?: string): RelayError {
  return new RelayError(401, 'NEED_LOGIN', message || translate('shell.account.err.needLogin'));
}

/**
 * Runs a request with the stored session token. Without one it fails as signed out; a 401 from
 * the service ends the session, so the next account load starts a new device session.
 */
export async function withToken<T>(request: (token: string) => Promise<T>): Promise<T> {
  const token = storedToken();
  if (token === null) throw needLogin();
  try {
    return await request(token);
  } catch (error) {
    if (error instanceof RelayError && error.status === 401) {
      clearSession();
      throw needLogin(error.message);
    }
    throw error;
  }
}
