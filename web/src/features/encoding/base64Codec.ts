import { bytesToBase64 } from '../../kit/files';

export type Base64Mode = 'encode' | 'decode';

const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
const sextets: ReadonlyMap<string, number> = new Map(Array.from(alphabet, (char, value) => [char, value]));

/** The text's UTF-8 bytes in standard Base64 with padding; an unpaired surrogate becomes U+FFFD. */
export function encodeBase64Text(text: string): string {
  return bytesToBase64(new TextEncoder().encode(text));
}

/**
 * The forgiving Base64 decoding of the web platform, after every white-space character is removed:
 * up to two "=" may close a length that divides by 4, padding may be left out, and anything else
 * outside the alphabet fails. Null on failure.
 */
export function forgivingBase64Bytes(input: string): Uint8Array | null {
  let data = input.replace(/\s/g, '');
  if (data.length % 4 === 0) data = data.replace(/={1,2}$/, '');
  if (data.length % 4 === 1) return null;
  const bytes = new Uint8Array(Math.floor((data.length * 6) / 8));
  let buffer = 0;
  let bits = 0;
  let at = 0;
  for (const char of data) {
    const value = sextets.get(char);
    if (value === undefined) return null;
    buffer = (buffer << 6) | value;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes[at] = (buffer >> bits) & 0xff;
      at += 1;
    }
  }
  return bytes;
}

/** Base64 to text: bytes that are not UTF-8 become U+FFFD and a leading byte-order mark goes. */
export function decodeBase64Text(input: string): string | null {
  const bytes = forgivingBase64Bytes(input);
  return bytes === null ? null : new TextDecoder('utf-8').decode(bytes);
}

export function convertBase64(input: string, mode: Base64Mode): string | null {
  return mode === 'encode' ? encodeBase64Text(input) : decodeBase64Text(input);
}
