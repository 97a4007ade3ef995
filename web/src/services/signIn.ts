import { errorText, listenEvent } from '../host/bridge';
import { pendingDeepLink } from '../host/commands';
import { readStored, removeStored, writeStored } from '../host/storage';
import { translate } from '../i18n';
import { deviceId } from './account';
import { announceAuthChange } from './authChange';
import { openInBrowser } from './browser';
import { pkceChallenge, pkceVerifier } from './pkce';
import { relayRequest, withToken } from './relay';
import { deviceLabel } from './serviceBase';
import { clearSession, deviceTokenKey, forgetMe, tokenKey } from './session';

// The sign-in through the system browser: the service shows the user a page where they enter a
// one-time code; this page polls until the service says it is done, and the page's return to
// the program's own scheme (a deep link) makes it poll at once.

export interface StartAnswer {
  state: string;
  auth_url: string;
  /** Six digits the user enters on the sign-in page. */
  user_code: string;
  expires_in: number;
}

export interface PollAnswer {
  /** "done", "expired", "used", or anything else while the user has not finished. */
  status?: string;
  code?: string;
}

export type SignInStatus = 'done' | 'expired' | 'used' | 'cancelled';

export interface BrowserSignIn {
  state: string;
  user_code: string;
  expires_in: number;
  /** How the attempt ends; fails when the browser cannot be opened, or a poll or the exchange fails. */
  result: Promise<{ status: SignInStatus }>;
  /** Cancels this attempt while it is still the running one. */
  cancel: () => void;
}

const pollIntervalMs = 2000;

// state -> PKCE verifier of the sign-in started last; at most one entry.
const pendingVerifiers = new Map<string, string>();

function textField(record: unknown, field: string): string {
  const value = record !== null && typeof record === 'object' ? (record as Record<string, unknown>)[field] : undefined;
  return typeof value === 'string' ? value : '';
}

/** Asks the service for a new sign-in and remembers its verifier. */
export async function startSignIn(): Promise<StartAnswer> {
  const verifier = pkceVerifier();
  const body: Record<string, string> = { device_id: deviceId(), device_label: deviceLabel, code_challenge: await pkceChallenge(verifier) };
  const deviceToken = readStored(deviceTokenKey);
  if (deviceToken) body.device_token = deviceToken;
  const answer = await relayRequest<Partial<StartAnswer>>('POST', '/v1/auth/start', body);
  const start: StartAnswer = {
    state: textField(answer, 'state'),
    auth_url: textField(answer, 'auth_url'),
    user_code: textField(answer, 'user_code'),
    expires_in: typeof answer?.expires_in === 'number' ? answer.expires_in : 0,
  };
  pendingVerifiers.clear();
  pendingVerifiers.set(start.state, verifier);
  return start;
}

export async function pollSignIn(state: string): Promise<PollAnswer | null> {
  return relayRequest<PollAnswer>('GET', `/v1/auth/poll?state=${encodeURIComponent(state)}`);
}

/** Trades the code of a finished sign-in for the user's session token. */
export async function exchangeSignIn(code: string, verifier: string): Promise<void> {
  const answer = await relayRequest<{ token?: unknown }>('POST', '/v1/auth/exchange', { code, code_verifier: verifier, device_label: deviceLabel });
  const token = answer?.token;
  if (typeof token === 'string' && token !== '') writeStored(tokenKey, token);
  // The device is now joined to the account; its own token is of no more use.
  removeStored(deviceTokenKey);
  forgetMe();
  pendingVerifiers.clear();
}

/** Completes the sign-in of `state` with the code the service gave for it. */
export async function finishSignIn(state: string, code: string): Promise<void> {
  const verifier = pendingVerifiers.get(state);
  if (verifier === undefined) throw new Error(translate('shell.account.err.noSession'));
  await exchangeSignIn(code, verifier);
  announceAuthChange();
}

/** One browser sign-in, polled until it ends; a wake makes it poll at once. */
class Attempt {
  cancelled = false;
  private wokenEarly = false;
  private resume: (() => void) | null = null;

  constructor(readonly state: string) {}

  /** Ends the current wait; a wake while a poll is under way ends the next wait at once. */
  wake(): void {
    const resume = this.resume;
    this.resume = null;
    if (resume) resume();
    else this.wokenEarly = true;
  }

  /** Waits `ms`, or less when woken or cancelled. */
  wait(ms: number): Promise<void> {
    if (this.wokenEarly || this.cancelled) {
      this.wokenEarly = false;
      return Promise.resolve();
    }
    return new Promise((resolve) => {
      const timer = setTimeout(() => {
        this.resume = null;
        resolve();
      }, ms);
      this.resume = () => {
        clearTimeout(timer);
        resolve();
      };
    });
  }
}

let running: Attempt | null = null;

async function signInPollLoop(attempt: Attempt, opened: Promise<void>): Promise<{ status: SignInStatus }> {
  // Set from the opener's callback, so a holder keeps the type checker from narrowing it to null.
  const browser: { failure: Error | null } = { failure: null };
  opened.then(
    () => attempt.wake(),
    (error: unknown) => {
      browser.failure = error instanceof Error ? error : new Error(String(error));
      if (running === attempt) cancelBrowserSignIn();
    },
  );
  try {
    // Nothing to poll before the page is open: the first poll waits for the opener, or for
    // the usual interval while the opener waits for the browser it started.
    await attempt.wait(pollIntervalMs);
    while (!attempt.cancelled) {
      const answer = await pollSignIn(attempt.state);
      if (attempt.cancelled) break;
      const status = answer?.status;
      const code = answer?.code;
      if (status === 'done' && typeof code === 'string' && code !== '') {
        await finishSignIn(attempt.state, code);
        return { status: 'done' };
      }
      if (status === 'expired' || status === 'used') return { status };
      await attempt.wait(pollIntervalMs);
    }
    if (browser.failure !== null) throw browser.failure;
    return { status: 'cancelled' };
  } finally {
    if (running === attempt) running = null;
  }
}

/** Stops the running sign-in attempt, if any; its result says "cancelled". */
export function cancelBrowserSignIn(): void {
  const attempt = running;
  if (!attempt) return;
  running = null;
  attempt.cancelled = true;
  attempt.wake();
}

/**
 * Starts a sign-in, opens its page in the system browser and polls it; a running attempt is
 * cancelled first. The opener answers once the browser was handed the page, which can take
 * until that browser closes: the attempt is there at once, and a browser that could not be
 * opened ends it, its result failing with the reason.
 */
export async function startBrowserSignIn(): Promise<BrowserSignIn> {
  cancelBrowserSignIn();
  const start = await startSignIn();
  const attempt = new Attempt(start.state);
  running = attempt;
  const opened = openInBrowser(start.auth_url).catch((error: unknown) => {
    throw new Error(translate('shell.account.err.browser', { reason: errorText(error) }));
  });
  return {
    state: start.state,
    user_code: start.user_code,
    expires_in: start.expires_in,
    result: signInPollLoop(attempt, opened),
    cancel: () => {
      if (running === attempt) cancelBrowserSignIn();
    },
  };
}

/** A return to the program's scheme: wakes the running attempt when the URL carries its state. */
export function wakeSignIn(url: string): void {
  let state: string | null;
  try {
    state = new URL(url).searchParams.get('state');
  } catch {
    return;
  }
  if (state !== null && running !== null && state === running.state) running.wake();
}

let watching = false;

/**
 * Follows the sign-in returns of the program's scheme: those that arrive while it runs, and the
 * one it was started with. Only the main window's page watches, and only once.
 */
export function watchAuthCallback(): void {
  if (watching || window.location.hash !== '') return;
  watching = true;
  listenEvent<unknown>('tavrin://auth-callback', (event) => {
    if (typeof event.payload === 'string') wakeSignIn(event.payload);
  }).catch(() => undefined);
  pendingDeepLink().then(
    (url) => {
      if (typeof url === 'string') wakeSignIn(url);
    },
    () => undefined,
  );
}

export async function signOutRequest(): Promise<void> {
  try {
    await withToken((token) => relayRequest('POST', '/v1/auth/logout', undefined, token));
  } finally {
    clearSession();
  }
}

/** Signs out here and at the service; the session ends here even when the service cannot be told. */
export async function signOut(): Promise<void> {
  try {
    await signOutRequest();
  } finally {
    announceAuthChange();
  }
}
