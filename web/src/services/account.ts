import { readStored, writeStored } from '../host/storage';
import { relayRequest, withToken } from './relay';
import { RelayError } from './relayError';
import { deviceKey, deviceTokenKey, rememberMe, storedToken, tokenKey, type MeAnswer } from './session';

export interface DeviceAnswer {
  token?: string;
  /** "device" for the token of a device session. */
  token_kind?: string;
  [field: string]: unknown;
}

const deviceIdPattern = /^[A-Za-z0-9_-]{16,64}$/;

function newDeviceId(): string {
  try {
    if (typeof crypto.randomUUID === 'function') return crypto.randomUUID();
  } catch {
    // No UUID source: fall through to the home-made id.
  }
  return `tavrin${Math.random().toString(36).slice(2)}${Date.now().toString(36)}`;
}

/** This installation's id: the stored one when it is well formed, else a new one, stored. */
export function deviceId(): string {
  const stored = readStored(deviceKey);
  if (stored !== null && deviceIdPattern.test(stored)) return stored;
  const fresh = newDeviceId();
  writeStored(deviceKey, fresh);
  return fresh;
}

// The device-session request in flight: callers at the same time share it.
let deviceRequest: Promise<DeviceAnswer | null> | null = null;

async function requestDeviceSession(): Promise<DeviceAnswer | null> {
  const body: Record<string, string> = { device_id: deviceId() };
  const deviceToken = readStored(deviceTokenKey);
  if (deviceToken) body.device_token = deviceToken;
  const answer = await relayRequest<DeviceAnswer>('POST', '/v1/auth/device', body);
  const token = answer?.token;
  if (typeof token === 'string' && token !== '') {
    writeStored(tokenKey, token);
    if (answer?.token_kind === 'device') writeStored(deviceTokenKey, token);
  }
  return answer;
}

/** Opens a session for this installation that needs no account. */
export function deviceSession(): Promise<DeviceAnswer | null> {
  if (deviceRequest) return deviceRequest;
  const request = requestDeviceSession().finally(() => {
    deviceRequest = null;
  });
  deviceRequest = request;
  return request;
}

function asMe(answer: unknown): MeAnswer {
  return answer !== null && typeof answer === 'object' && !Array.isArray(answer) ? (answer as MeAnswer) : {};
}

/** Asks the service for the account of the stored session and keeps the answer. */
export async function fetchMe(): Promise<MeAnswer> {
  const before = storedToken();
  const me = asMe(await withToken((token) => relayRequest<MeAnswer>('GET', '/v1/me', undefined, token)));
  rememberMe(me);
  // A session from before device tokens were kept: remember it as this device's proof.
  if (me.registered !== true && before !== null && !readStored(deviceTokenKey)) writeStored(deviceTokenKey, before);
  return me;
}

/** The account, starting a new device session when there is none or the stored one ran out. */
export async function loadMe(): Promise<MeAnswer> {
  if (storedToken() !== null) {
    try {
      return await fetchMe();
    } catch (error) {
      if (!(error instanceof RelayError && error.status === 401)) throw error;
    }
  }
  await deviceSession();
  return fetchMe();
}

/** Sends an appeal against a suspension. */
export async function sendAppeal(message: string): Promise<void> {
  await withToken((token) => relayRequest('POST', '/v1/appeal', { message }, token));
}
