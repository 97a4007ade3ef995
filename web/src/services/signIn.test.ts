import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from 'vitest';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../testing/fakeBridge';
import { serveStandIn } from '../testing/serviceStandIn';
import { deviceSession, loadMe } from './account';
import { onAuthChange } from './authChange';
import { RelayError } from './relayError';
import {
  cancelBrowserSignIn,
  finishSignIn,
  signOut,
  startBrowserSignIn,
  wakeSignIn,
  watchAuthCallback,
  type BrowserSignIn,
} from './signIn';


const standIn = serveStandIn();
let bridge: FakeBridge;

const callback = (state: string) => `tavrin://auth-callback?state=${encodeURIComponent(state)}`;
const pollsOf = (attempt: BrowserSignIn) => standIn.current.requestsOf('GET /v1/auth/poll').filter((poll) => poll.query.state === attempt.state).length;

/** One whole request to the stand-in: a poll the page had already sent would have arrived before it. */
async function roundTrip(): Promise<void> {
  await fetch(`${standIn.current.origin}/ping`);
}

let timers: MockInstance<typeof setTimeout>;
const pollWaits = () => timers.mock.calls.filter(([, ms]) => ms === 2000).length;

/** A started attempt whose first poll was answered "pending": it now waits its 2 seconds. */
async function pendingAttempt(): Promise<BrowserSignIn> {
  const waitsBefore = pollWaits();
  const attempt = await startBrowserSignIn();
  // The wait for the opener, then the one after the first poll.
  while (pollWaits() < waitsBefore + 2) await roundTrip();
  return attempt;
}

beforeEach(() => {
  bridge = installFakeBridge().answer('opener|open_url', null);
  // The poll loop's 2-second wait never ends by itself: only a wake moves it on.
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
  timers = vi.spyOn(globalThis, 'setTimeout');
});

afterEach(() => {
  cancelBrowserSignIn();
  vi.restoreAllMocks();
  vi.useRealTimers();
  removeFakeBridge();
  window.history.replaceState(null, '', '/');
});

describe('the browser sign-in', () => {
  it('opens the sign-in page, ignores callbacks of other states and completes on the right one within one poll', async () => {
    await deviceSession();
    const deviceToken = localStorage.getItem('tavrin-ai-device-token');
    const changes = vi.fn();
    const stopListening = onAuthChange(changes);
    const attempt = await pendingAttempt();
    expect(attempt.user_code).toMatch(/^\d{6}$/);
    expect(bridge.callsOf('opener|open_url')).toEqual([{ url: `${standIn.current.base}/signin?state=${encodeURIComponent(attempt.state)}` }]);
    expect(standIn.current.latestSignIn()).toMatchObject({ deviceLabel: '岚舟桌面端', deviceToken });

    standIn.current.approve(attempt.state);
    const clears = vi.spyOn(globalThis, 'clearTimeout');
    for (const url of [callback('another'), 'tavrin://auth-callback', 'tavrin://auth-callback?state=', 'not a url']) wakeSignIn(url);
    // Still waiting: a wake would have ended the wait's timer at once.
    expect(clears).not.toHaveBeenCalled();
    await roundTrip();
    expect(pollsOf(attempt)).toBe(1);

    wakeSignIn(callback(attempt.state));
    expect(await attempt.result).toEqual({ status: 'done' });
    expect(pollsOf(attempt)).toBe(2);
    const [exchange] = standIn.current.requestsOf('POST /v1/auth/exchange');
    expect(exchange.body).toMatchObject({ device_label: '岚舟桌面端', code_verifier: expect.stringMatching(/^[A-Za-z0-9_-]{64}$/) as string });
    expect(localStorage.getItem('tavrin-ai-token')).toMatch(/^usr_/);
    expect(localStorage.getItem('tavrin-ai-device-token')).toBeNull();
    expect(changes).toHaveBeenCalledOnce();
    expect(await loadMe()).toMatchObject({ registered: true, mobile: '13800138000' });
    stopListening();
  });

  it.each(['expired', 'used'] as const)('ends with "%s" when the service says so', async (status) => {
    const attempt = await pendingAttempt();
    standIn.current.setSignInStatus(attempt.state, status);
    wakeSignIn(callback(attempt.state));
    expect(await attempt.result).toEqual({ status });
    expect(standIn.current.requestsOf('POST /v1/auth/exchange')).toEqual([]);
  });

  it('stops polling when cancelled, and a new attempt cancels the running one', async () => {
    const first = await pendingAttempt();
    const second = await pendingAttempt();
    expect(await first.result).toEqual({ status: 'cancelled' });
    // The first one's cancel no longer reaches the running attempt.
    first.cancel();
    standIn.current.approve(second.state);
    wakeSignIn(callback(second.state));
    expect(await second.result).toEqual({ status: 'done' });

    const third = await pendingAttempt();
    third.cancel();
    expect(await third.result).toEqual({ status: 'cancelled' });
    await roundTrip();
    expect(pollsOf(third)).toBe(1);
  });

  it('fails with the opener\'s reason when the browser cannot be opened, and polls nothing', async () => {
    bridge.fail('opener|open_url', 'could not start xdg-open');
    const attempt = await startBrowserSignIn();
    await expect(attempt.result).rejects.toThrow('打不开浏览器：could not start xdg-open');
    await roundTrip();
    expect(standIn.current.requestsOf('GET /v1/auth/poll')).toEqual([]);
  });

  it('polls while the opener waits for the browser it started, and ends with the opener\'s late failure', async () => {
    let failOpener: (reason: string) => void = () => undefined;
    bridge.respond('opener|open_url', () => new Promise((_, reject) => { failOpener = reject; }));
    const attempt = await startBrowserSignIn();
    const waits = pollWaits();
    // The opener has not answered: the first poll comes after the usual wait (or a callback).
    wakeSignIn(callback(attempt.state));
    while (pollWaits() === waits) await roundTrip();
    expect(pollsOf(attempt)).toBe(1);
    failOpener('xdg-open could not open it (exit code 4)');
    await expect(attempt.result).rejects.toThrow('打不开浏览器：xdg-open could not open it (exit code 4)');
    await roundTrip();
    expect(pollsOf(attempt)).toBe(1);
  });

  it('fails when a poll fails, and refuses to finish a sign-in it did not start', async () => {
    const attempt = await pendingAttempt();
    standIn.current.failNext('GET /v1/auth/poll', 'html502');
    wakeSignIn(callback(attempt.state));
    const error = await attempt.result.catch((caught: unknown) => caught);
    expect(error).toBeInstanceOf(RelayError);
    expect(error).toMatchObject({ status: 502, code: 'HTTP_502' });
    await expect(finishSignIn('unknown', 'code')).rejects.toThrow('登录会话已失效，请重新发起登录');
  });
});

describe('watchAuthCallback', () => {
  it('watches only in the main window, once, taking the start link and every later callback', async () => {
    window.history.replaceState(null, '', '/#ball');
    watchAuthCallback();
    expect(bridge.calls).toEqual([]);
    window.history.replaceState(null, '', '/');

    // The program was started with the return of the attempt that runs.
    const first = await pendingAttempt();
    standIn.current.approve(first.state);
    bridge.answer('pending_deep_link', callback(first.state));
    watchAuthCallback();
    watchAuthCallback();
    expect(await first.result).toEqual({ status: 'done' });
    expect(bridge.callsOf('pending_deep_link')).toHaveLength(1);
    expect(bridge.listenerCount('tavrin://auth-callback')).toBe(1);

    const second = await pendingAttempt();
    standIn.current.approve(second.state);
    bridge.fire('tavrin://auth-callback', callback(second.state));
    expect(await second.result).toEqual({ status: 'done' });
  });
});

describe('signOut', () => {
  it.each([
    { case: 'the service takes it', fault: null },
    { case: 'the service fails', fault: 'html502' as const },
  ])('ends the session and tells the screens when $case', async ({ fault }) => {
    await loadMe();
    const token = localStorage.getItem('tavrin-ai-token');
    const changes = vi.fn();
    const stopListening = onAuthChange(changes);
    if (fault) standIn.current.failNext('POST /v1/auth/logout', fault);
    const outcome = await signOut().then(
      () => 'signed out',
      (error: unknown) => (error instanceof RelayError ? error.code : String(error)),
    );
    expect(outcome).toBe(fault ? 'HTTP_502' : 'signed out');
    expect(standIn.current.requestsOf('POST /v1/auth/logout')[0].authorization).toBe(`Bearer ${token}`);
    expect(localStorage.getItem('tavrin-ai-token')).toBeNull();
    expect(changes).toHaveBeenCalledOnce();
    stopListening();
  });
});
