import { describe, expect, it } from 'vitest';
import { serveStandIn } from '../testing/serviceStandIn';
import { deviceId, deviceSession, fetchMe, loadMe } from './account';
import { RelayError } from './relayError';
import { clearSession, registeredToken } from './session';
import { finishSignIn, startSignIn } from './signIn';


const standIn = serveStandIn();

const stored = (key: string) => localStorage.getItem(key);

describe('deviceId', () => {
  it.each([
    { case: '15 characters', value: 'a'.repeat(15), kept: false },
    { case: 'a dot', value: 'device.0123456789abc', kept: false },
    { case: '65 characters', value: 'b'.repeat(65), kept: false },
    { case: 'a UUID', value: '0f8fad5b-d9cb-469f-a165-70867728950e', kept: true },
    { case: '64 characters', value: 'A_-9'.repeat(16), kept: true },
  ])('keeps a stored id of $case: $kept', ({ value, kept }) => {
    localStorage.setItem('tavrin-ai-device', value);
    const id = deviceId();
    expect(id === value).toBe(kept);
    if (!kept) expect(id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/);
    expect(stored('tavrin-ai-device')).toBe(id);
    expect(deviceId()).toBe(id);
  });
});

describe('the device session', () => {
  it('is one request for callers at the same time, kept as the session and the device token', async () => {
    const answers = await Promise.all([deviceSession(), deviceSession(), deviceSession()]);
    expect(standIn.current.routes()).toEqual(['POST /v1/auth/device']);
    expect(new Set(answers).size).toBe(1);
    expect(stored('tavrin-ai-token')).toBe(answers[0]?.token);
    expect(stored('tavrin-ai-device-token')).toBe(answers[0]?.token);
    // The next one proves the device with the stored device token.
    await deviceSession();
    expect(standIn.current.requestsOf('POST /v1/auth/device')[1].body).toEqual({ device_id: deviceId(), device_token: answers[0]?.token });
  });
});

describe('loadMe', () => {
  it('opens a device session on a fresh installation; registeredToken stays empty for it', async () => {
    expect(await loadMe()).toMatchObject({ registered: false, banned: false });
    expect(standIn.current.routes()).toEqual(['POST /v1/auth/device', 'GET /v1/me']);
    expect(registeredToken()).toBeNull();
  });

  it('starts a new device session after a stale token and asks exactly once more', async () => {
    await loadMe();
    const stale = stored('tavrin-ai-token');
    standIn.current.expireSessions();
    standIn.current.requests.splice(0);
    expect(await loadMe()).toMatchObject({ registered: false });
    expect(standIn.current.routes()).toEqual(['GET /v1/me', 'POST /v1/auth/device', 'GET /v1/me']);
    expect(stored('tavrin-ai-token')).not.toBe(stale);
  });

  it('gives the failure of the new device session when that fails too, without asking again', async () => {
    await loadMe();
    standIn.current.expireSessions();
    standIn.current.failNext('POST /v1/auth/device', 'deviceProof');
    standIn.current.requests.splice(0);
    await expect(loadMe()).rejects.toMatchObject({ status: 403, code: 'DEVICE_PROOF_REQUIRED' });
    expect(standIn.current.routes()).toEqual(['GET /v1/me', 'POST /v1/auth/device']);
  });

  it('passes on a failure that is not a 401 without a new session', async () => {
    await loadMe();
    const token = stored('tavrin-ai-token');
    standIn.current.failNext('GET /v1/me', 'html502');
    standIn.current.requests.splice(0);
    const error = await loadMe().catch((caught: unknown) => caught);
    expect(error).toBeInstanceOf(RelayError);
    expect(standIn.current.routes()).toEqual(['GET /v1/me']);
    expect(stored('tavrin-ai-token')).toBe(token);
  });
});

describe('fetchMe', () => {
  it('keeps an unregistered session token from before device tokens as the device token', async () => {
    await deviceSession();
    const token = stored('tavrin-ai-token');
    localStorage.removeItem('tavrin-ai-device-token');
    await fetchMe();
    expect(stored('tavrin-ai-device-token')).toBe(token);
  });

  it('makes registeredToken answer the token of a signed-in account until clearSession', async () => {
    await deviceSession();
    const start = await startSignIn();
    await finishSignIn(start.state, standIn.current.approve(start.state).code ?? '');
    const token = stored('tavrin-ai-token');
    expect(registeredToken()).toBeNull();
    expect(await fetchMe()).toMatchObject({ registered: true, mobile: '13800138000' });
    expect(registeredToken()).toBe(token);
    clearSession();
    expect([registeredToken(), stored('tavrin-ai-token')]).toEqual([null, null]);
    expect(stored('tavrin-ai-device')).not.toBeNull();
  });
});
