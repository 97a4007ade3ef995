import { sha256Plain } from './sha256';

// Proof keys for the browser sign-in (RFC 7636, method S256): the service gets the challenge at
// the start and the verifier at the exchange, so a code caught on the way is of no use alone.

const urlAlphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';

/** Base64 with the URL-safe alphabet, without padding. */
export function base64Url(bytes: Uint8Array): string {
  let out = '';
  for (let i = 0; i < bytes.length; i += 3) {
    const chunk = (bytes[i] << 16) | ((bytes[i + 1] ?? 0) << 8) | (bytes[i + 2] ?? 0);
    const left = bytes.length - i;
    out += urlAlphabet[(chunk >> 18) & 63] + urlAlphabet[(chunk >> 12) & 63];
    if (left > 1) out += urlAlphabet[(chunk >> 6) & 63];
    if (left > 2) out += urlAlphabet[chunk & 63];
  }
  return out;
}

/** SHA-256 from the web crypto digest, else from the pages' own code. */
export async function sha256(bytes: Uint8Array<ArrayBuffer>): Promise<Uint8Array> {
  try {
    const subtle = globalThis.crypto?.subtle;
    if (subtle) return new Uint8Array(await subtle.digest('SHA-256', bytes));
  } catch {
    // Not available here: the own implementation gives the same digest.
  }
  return sha256Plain(bytes);
}

/** 48 random bytes, URL-safe: 64 characters. */
export function pkceVerifier(): string {
  const bytes = new Uint8Array(48);
  crypto.getRandomValues(bytes);
  return base64Url(bytes);
}

/** The S256 challenge of a verifier: 43 characters. */
export async function pkceChallenge(verifier: string): Promise<string> {
  return base64Url(await sha256(new TextEncoder().encode(verifier)));
}
