export interface PasswordClasses {
  upper: boolean;
  digit: boolean;
  symbol: boolean;
}

export const passwordLengthRange = { min: 6, max: 64 } as const;

// Look-alike characters are left out: l and o, I and O, 0 and 1.
const lowerSet = 'abcdefghijkmnpqrstuvwxyz';
const upperSet = 'ABCDEFGHJKLMNPQRSTUVWXYZ';
const digitSet = '23456789';
const symbolSet = '!@#$%^&*()-_=+[]{};:,.?';

/** A 32-bit value of a cryptographic random source. */
export type RandomUint32 = () => number;

export const cryptoUint32: RandomUint32 = () => crypto.getRandomValues(new Uint32Array(1))[0];

function pick(set: string, random: RandomUint32): string {
  return set[random() % set.length];
}

/**
 * A random password of the given length: lower-case letters always, the other classes when on,
 * each switched-on class at least once, then shuffled.
 */
export function generatePassword(length: number, classes: PasswordClasses, random: RandomUint32 = cryptoUint32): string {
  const required: string[] = [];
  if (classes.upper) required.push(upperSet);
  if (classes.digit) required.push(digitSet);
  if (classes.symbol) required.push(symbolSet);
  const full = lowerSet + required.join('');
  const chars = Array.from({ length }, () => pick(full, random));
  required.forEach((set, place) => {
    if (place < chars.length) chars[place] = pick(set, random);
  });
  for (let i = chars.length - 1; i > 0; i -= 1) {
    const j = random() % (i + 1);
    [chars[i], chars[j]] = [chars[j], chars[i]];
  }
  return chars.join('');
}

/** A typed length clamped into the range, or null when it is not a number. */
export function clampPasswordLength(typed: string): number | null {
  if (typed.trim() === '') return null;
  const value = Number(typed);
  if (!Number.isFinite(value)) return null;
  return Math.min(passwordLengthRange.max, Math.max(passwordLengthRange.min, Math.round(value)));
}
