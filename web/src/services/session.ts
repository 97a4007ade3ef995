import { readStored, removeStored } from '../host/storage';

// The session with the online service, kept in local storage so every window and every start of
// the program shares it.
export const tokenKey = 'tavrin-ai-token';
export const deviceKey = 'tavrin-ai-device';
export const deviceTokenKey = 'tavrin-ai-device-token';

/** The service's account answer; fields this program does not read pass through unchanged. */
export interface MeAnswer {
  registered?: boolean;
  banned?: boolean;
  ban_reason?: string;
  appeal?: { status?: string; reply?: string } | null;
  mobile?: string;
  [field: string]: unknown;
}

// The last account answer of this page; absent until it is fetched.
let cachedMe: MeAnswer | undefined;

export function rememberMe(me: MeAnswer): void {
  cachedMe = me;
}

export function forgetMe(): void {
  cachedMe = undefined;
}

/** The stored session token, or null; an empty text counts as none. */
export function storedToken(): string | null {
  return readStored(tokenKey) || null;
}

/** The session token when the last account answer says the user signed in, else null. */
export function registeredToken(): string | null {
  return cachedMe?.registered === true ? storedToken() : null;
}

/** Drops the session token and the account answer; the device id and device token stay. */
export function clearSession(): void {
  removeStored(tokenKey);
  forgetMe();
}
