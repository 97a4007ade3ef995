import { describe, expect, it, vi } from 'vitest';
import { standInTarget, serveStandIn } from '../testing/serviceStandIn';
import { badGatewayPage, type FaultName } from '../testing/standIn';
import { relayRequest, withToken } from './relay';
import { isAuthError, RelayError } from './relayError';
import { aiServiceBase } from './serviceBase';


const standIn = serveStandIn();

async function failure(run: () => Promise<unknown>): Promise<RelayError> {
  const error = await run().then(
    () => null,
    (caught: unknown) => caught,
  );
  if (!(error instanceof RelayError)) throw new Error(`expected a RelayError, got ${String(error)}`);
  return error;
}

describe('relayRequest', () => {
  it('sends JSON with the bearer token only when given, and answers the parsed body', async () => {
    const device = await relayRequest<{ token: string; token_kind: string }>('POST', '/v1/auth/device', { device_id: 'device-0123456789abcdef' });
    expect(device?.token_kind).toBe('device');
    expect(await relayRequest('GET', '/v1/me', undefined, device?.token)).toMatchObject({ registered: false });
    const [post, get] = standIn.current.requests;
    expect(post).toMatchObject({ route: 'POST /v1/auth/device', authorization: null, body: { device_id: 'device-0123456789abcdef' } });
    expect(get).toMatchObject({ route: 'GET /v1/me', authorization: `Bearer ${device?.token}`, body: null });
  });

  it.each<{ fault: FaultName; status: number; code: string; message: string; auth: boolean }>([
    // A proxy's HTML page: its first 200 characters are the message.
    { fault: 'html502', status: 502, code: 'HTTP_502', message: badGatewayPage.slice(0, 200), auth: false },
    { fault: 'empty500', status: 500, code: 'HTTP_500', message: '连不上服务器', auth: false },
    { fault: 'deviceProof', status: 403, code: 'DEVICE_PROOF_REQUIRED', message: '这台设备需要重新验证', auth: true },
    { fault: 'drop', status: 0, code: 'NETWORK', message: '连不上服务器', auth: false },
  ])('fails with $code when the service answers $fault', async ({ fault, status, code, message, auth }) => {
    expect(badGatewayPage.length).toBeGreaterThan(200);
    standIn.current.failNext('POST /v1/auth/device', fault);
    const error = await failure(() => relayRequest('POST', '/v1/auth/device', { device_id: 'device-0123456789abcdef' }));
    expect(error.name).toBe('RelayError');
    expect([error.status, error.code, error.message, isAuthError(error)]).toEqual([status, code, message, auth]);
  });

  it('passes the code and message of an error answer on', async () => {
    const error = await failure(() => relayRequest('GET', '/v1/auth/poll?state=unknown'));
    expect([error.status, error.code, error.message]).toEqual([404, 'NO_SIGN_IN', 'no such sign-in']);
  });

  it('fails at once with the network error at the built-in address when there is no service', async () => {
    standInTarget.base = null;
    try {
      expect(aiServiceBase).toMatch(/\/ai$/);
      const error = await failure(() => relayRequest('GET', '/v1/me'));
      expect([error.status, error.code, error.message]).toEqual([0, 'NETWORK', '连不上服务器']);
    } finally {
      standInTarget.base = standIn.current.base;
    }
  });
});

describe('withToken', () => {
  it('fails as signed out without asking the service when no token is stored', async () => {
    const request = vi.fn(() => Promise.resolve('answer'));
    const error = await failure(() => withToken(request));
    expect([error.status, error.code, error.message]).toEqual([401, 'NEED_LOGIN', '登录已失效，请重新登录']);
    expect(request).not.toHaveBeenCalled();
  });

  it('ends the session on a 401, keeping the service\'s message, and passes other failures on unchanged', async () => {
    localStorage.setItem('tavrin-ai-token', 'stale');
    const error = await failure(() => withToken((token) => relayRequest('GET', '/v1/me', undefined, token)));
    expect([error.status, error.code, error.message]).toEqual([401, 'NEED_LOGIN', '登录已过期，请重新登录']);
    expect(localStorage.getItem('tavrin-ai-token')).toBeNull();

    localStorage.setItem('tavrin-ai-token', 'stale');
    standIn.current.failNext('GET /v1/me', 'empty500');
    const other = await failure(() => withToken((token) => relayRequest('GET', '/v1/me', undefined, token)));
    expect(other.code).toBe('HTTP_500');
    expect(localStorage.getItem('tavrin-ai-token')).toBe('stale');
  });
});
