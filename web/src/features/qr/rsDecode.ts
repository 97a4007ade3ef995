// Reed-Solomon decoding over GF(256) for QR blocks: the generator's roots are 2^0 .. 2^(n-1) and
// the first codeword of a block is the coefficient of the highest degree.

import { gfDiv, gfExp, gfLog, gfMul } from './gf256';

/** Evaluates the block, read as a polynomial, at 2^i for i = 0 .. n-1. */
function syndromes(block: Uint8Array, n: number): Uint8Array {
  const result = new Uint8Array(n);
  for (let i = 0; i < n; i++) {
    let value = 0;
    const logX = i;
    for (let j = 0; j < block.length; j++) {
      value = (value === 0 ? 0 : gfExp[gfLog[value] + logX]) ^ block[j];
    }
    result[i] = value;
  }
  return result;
}

/** The error locator of the syndromes, lowest degree first, without trailing zeros. */
function berlekampMassey(s: Uint8Array): number[] {
  let locator = [1];
  let previous = [1];
  let length = 0;
  let shift = 1;
  let lastDiscrepancy = 1;
  for (let k = 0; k < s.length; k++) {
    let discrepancy = s[k];
    for (let i = 1; i <= length && i < locator.length; i++) discrepancy ^= gfMul(locator[i], s[k - i]);
    if (discrepancy === 0) {
      shift++;
      continue;
    }
    const factor = gfDiv(discrepancy, lastDiscrepancy);
    const next = locator.slice();
    while (next.length < previous.length + shift) next.push(0);
    for (let i = 0; i < previous.length; i++) next[i + shift] ^= gfMul(factor, previous[i]);
    if (2 * length <= k) {
      previous = locator;
      length = k + 1 - length;
      lastDiscrepancy = discrepancy;
      shift = 1;
    } else {
      shift++;
    }
    locator = next;
  }
  while (locator.length > 1 && locator[locator.length - 1] === 0) locator.pop();
  return locator;
}

function evaluate(poly: number[], x: number): number {
  let value = 0;
  for (let k = poly.length - 1; k >= 0; k--) value = gfMul(value, x) ^ poly[k];
  return value;
}

/**
 * Corrects a block of codewords whose last `n` are error correction; returns its data codewords,
 * or null when the errors cannot be corrected (at most floor(n / 2) can).
 */
export function rsDecode(codewords: ArrayLike<number>, n: number): Uint8Array | null {
  const total = codewords.length;
  if (!(total > n && n >= 1)) return null;
  const block = Uint8Array.from(codewords);
  const s = syndromes(block, n);
  if (s.every((value) => value === 0)) return block.slice(0, total - n);

  const locator = berlekampMassey(s);
  const degree = locator.length - 1;
  if (degree === 0 || 2 * degree > n) return null;

  const positions: number[] = [];
  for (let j = 0; j < total; j++) {
    const power = (total - 1 - j) % 255;
    if (evaluate(locator, gfExp[(255 - power) % 255]) === 0) positions.push(j);
  }
  if (positions.length !== degree) return null;

  // Ω = S × Λ mod x^n
  const evaluator = new Array<number>(n).fill(0);
  for (let i = 0; i < n; i++) {
    for (let k = 0; k <= i && k < locator.length; k++) evaluator[i] ^= gfMul(s[i - k], locator[k]);
  }
  // Λ′ keeps the odd-degree terms, each one degree lower.
  const derivative = locator.map((c, k) => (k % 2 === 1 ? c : 0)).slice(1);

  for (const j of positions) {
    const power = (total - 1 - j) % 255;
    const x = gfExp[power];
    const xInverse = gfExp[(255 - power) % 255];
    const denominator = evaluate(derivative, xInverse);
    if (denominator === 0) return null;
    block[j] ^= gfMul(x, gfDiv(evaluate(evaluator, xInverse), denominator));
  }

  if (syndromes(block, n).some((value) => value !== 0)) return null;
  return block.slice(0, total - n);
}
