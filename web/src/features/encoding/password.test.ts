import { describe, expect, it } from 'vitest';
import { clampPasswordLength, generatePassword, type PasswordClasses } from './password';

/** A repeatable stand-in for the random source. */
function seeded(seed: number) {
  let state = seed >>> 0;
  return () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state;
  };
}

describe('generatePassword', () => {
  it.each<[number, PasswordClasses, RegExp]>([
    [6, { upper: true, digit: true, symbol: true }, /^[a-km-np-zA-HJ-NP-Z2-9!@#$%^&*()\-_=+[\]{};:,.?]{6}$/],
    [16, { upper: true, digit: true, symbol: false }, /^[a-km-np-zA-HJ-NP-Z2-9]{16}$/],
    [64, { upper: false, digit: false, symbol: false }, /^[a-km-np-z]{64}$/],
  ])('length %d with %j', (length, classes, shape) => {
    for (let seed = 1; seed <= 300; seed += 1) {
      const password = generatePassword(length, classes, seeded(seed));
      expect(password).toMatch(shape);
      expect(password).not.toMatch(/[loIO01]/);
      if (classes.upper) expect(password).toMatch(/[A-Z]/);
      if (classes.digit) expect(password).toMatch(/[2-9]/);
      if (classes.symbol) expect(password).toMatch(/[^a-zA-Z0-9]/);
    }
  });

  it('draws from the platform random source by default', () => {
    const drawn = new Set(Array.from({ length: 20 }, () => generatePassword(16, { upper: true, digit: true, symbol: true })));
    expect(drawn.size).toBe(20);
  });
});

describe('clampPasswordLength', () => {
  it.each([
    ['12', 12],
    ['1', 6],
    ['999', 64],
    ['-3', 6],
    ['20.6', 21],
    ['', null],
    ['abc', null],
  ])('%j gives %j', (typed, length) => {
    expect(clampPasswordLength(typed)).toBe(length);
  });
});
