import { describe, expect, it } from 'vitest';
import { gfDiv, gfExp, gfInv, gfLog, gfMul, gfPow, rsGenerator, rsRemainder } from './gf256';

describe('GF(256)', () => {
  it.each<[string, () => number, number]>([
    ['2^8 reduces by the primitive polynomial', () => gfPow(2, 8), 0x1d],
    ['2^255 is 1', () => gfPow(2, 255), 1],
    ['a negative exponent inverts', () => gfPow(2, -1), 0x8e],
    ['0 to any power is 0', () => gfPow(0, 5), 0],
    ['multiplying by 0', () => gfMul(0, 0x53), 0],
    ['2 × 142 = 1', () => gfMul(2, 142), 1],
    ['0 divided by anything is 0', () => gfDiv(0, 7), 0],
    ['the inverse of 2', () => gfInv(2), 0x8e],
  ])('%s', (_label, compute, expected) => {
    expect(compute()).toBe(expected);
  });

  it('multiplies, divides and inverts consistently for every element', () => {
    for (let a = 1; a < 256; a++) {
      expect(gfMul(a, gfInv(a))).toBe(1);
      expect(gfExp[gfLog[a]]).toBe(a);
      for (const b of [1, 2, 3, 0x53, 0xca, 0xff]) expect(gfDiv(gfMul(a, b), b)).toBe(a);
    }
  });

  it.each<[string, () => number, string]>([
    ['division by zero', () => gfDiv(5, 0), 'GF(256) 除数为 0'],
    ['the inverse of zero', () => gfInv(0), 'GF(256) 中 0 没有逆元'],
  ])('%s fails', (_label, compute, message) => {
    expect(compute).toThrow(message);
  });
});

describe('Reed-Solomon encoding', () => {
  it('builds the generator polynomials with the roots 2^0 to 2^(n-1)', () => {
    // x^2 + 3x + 2 = (x - 1)(x - 2)
    expect(Array.from(rsGenerator(2))).toEqual([3, 2]);
    for (const n of [7, 10, 17, 30]) {
      const full = [1, ...rsGenerator(n)];
      for (let i = 0; i < n; i++) {
        const value = full.reduce((acc, c) => gfMul(acc, gfExp[i]) ^ c, 0);
        expect(value, `degree ${n} root ${i}`).toBe(0);
      }
    }
  });

  it('gives the error correction of the standard worked example (01234567 at 1-M)', () => {
    const data = [0x10, 0x20, 0x0c, 0x56, 0x61, 0x80, 0xec, 0x11, 0xec, 0x11, 0xec, 0x11, 0xec, 0x11, 0xec, 0x11];
    expect(Array.from(rsRemainder(data, 10))).toEqual([0xa5, 0x24, 0xd4, 0xc1, 0xed, 0x36, 0xc7, 0x87, 0x2c, 0x55]);
  });
});
