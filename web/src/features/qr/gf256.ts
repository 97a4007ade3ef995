// Arithmetic in GF(256) with the primitive polynomial x^8 + x^4 + x^3 + x^2 + 1 and generator 2,
// and the Reed-Solomon encoding built on it. The reader shares these tables.

const primitive = 0x11d;

/** 2^i for i in 0..254, repeated once so that a sum of two logarithms indexes it directly. */
export const gfExp = new Uint8Array(512);
/** The logarithm of every non-zero element (index 0 is unused). */
export const gfLog = new Uint8Array(256);

{
  let value = 1;
  for (let i = 0; i < 255; i++) {
    gfExp[i] = value;
    gfLog[value] = i;
    value <<= 1;
    if (value & 0x100) value ^= primitive;
  }
  for (let i = 255; i < 512; i++) gfExp[i] = gfExp[i - 255];
}

export function gfMul(a: number, b: number): number {
  if (a === 0 || b === 0) return 0;
  return gfExp[gfLog[a] + gfLog[b]];
}

export function gfDiv(a: number, b: number): number {
  if (b === 0) throw new Error('GF(256) 除数为 0');
  if (a === 0) return 0;
  return gfExp[gfLog[a] + 255 - gfLog[b]];
}

export function gfInv(a: number): number {
  if (a === 0) throw new Error('GF(256) 中 0 没有逆元');
  return gfExp[255 - gfLog[a]];
}

/** a^n; n may be negative and is taken modulo 255. */
export function gfPow(a: number, n: number): number {
  if (a === 0) return 0;
  const e = (((gfLog[a] * n) % 255) + 255) % 255;
  return gfExp[e];
}

const generatorCache = new Map<number, Uint8Array>();

/**
 * The monic generator polynomial of degree n, the product of (x - 2^i) for i in 0..n-1:
 * its coefficients from the highest degree down, with the leading 1 left out.
 */
export function rsGenerator(n: number): Uint8Array {
  const cached = generatorCache.get(n);
  if (cached) return cached;
  // coefficients[0] is the leading term; grows one degree per factor.
  let poly = new Uint8Array([1]);
  for (let i = 0; i < n; i++) {
    const root = gfExp[i];
    const next = new Uint8Array(poly.length + 1);
    for (let j = 0; j < poly.length; j++) {
      next[j] ^= poly[j];
      next[j + 1] ^= gfMul(poly[j], root);
    }
    poly = next;
  }
  const result = poly.slice(1);
  generatorCache.set(n, result);
  return result;
}

/** The n error-correction codewords of a block of data codewords. */
export function rsRemainder(data: ArrayLike<number>, n: number): Uint8Array {
  const generator = rsGenerator(n);
  const register = new Uint8Array(n);
  for (let k = 0; k < data.length; k++) {
    const factor = data[k] ^ register[0];
    register.copyWithin(0, 1);
    register[n - 1] = 0;
    if (factor === 0) continue;
    const logFactor = gfLog[factor];
    for (let i = 0; i < n; i++) {
      const g = generator[i];
      if (g !== 0) register[i] ^= gfExp[gfLog[g] + logFactor];
    }
  }
  return register;
}
