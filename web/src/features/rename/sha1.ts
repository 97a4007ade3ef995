// SHA-1 (FIPS 180-4): 80 rounds written out in full, the working variables taking each other's
// roles from round to round, the message schedule kept as a window of its last 16 words.
import type { DigestAlgorithm } from './blockDigest';
import { dataParam, get, set, word32 as ops, type Code } from './wasmCode';

export const sha1: DigestAlgorithm = {
  block: {
    ops,
    blockBytes: 64,
    stateWords: 5,
    scratch: 16,
    block(working, firstScratch) {
      const w = Array.from({ length: 16 }, (_, i) => firstScratch + i);
      const code: Code = [];
      w.forEach((local, i) => code.push(...set(local, ops.load(get(dataParam), i * 4)), ...ops.swapBytes(local)));
      let v = working;
      for (let i = 0; i < 80; i++) {
        const [a, b, c, d, e] = v;
        const wi = w[i % 16];
        if (i >= 16) code.push(...set(wi, ops.rotl(ops.xor(get(w[(i - 3) % 16]), get(w[(i - 8) % 16]), get(w[(i - 14) % 16]), get(wi)), 1)));
        let mix: Code;
        let k: number;
        if (i < 20) [mix, k] = [ops.xor(get(d), ops.and(get(b), ops.xor(get(c), get(d)))), 0x5a827999];
        else if (i < 40) [mix, k] = [ops.xor(get(b), get(c), get(d)), 0x6ed9eba1];
        else if (i < 60) [mix, k] = [ops.or(ops.and(get(b), get(c)), ops.and(get(d), ops.or(get(b), get(c)))), 0x8f1bbcdc];
        else [mix, k] = [ops.xor(get(b), get(c), get(d)), 0xca62c1d6];
        code.push(...set(e, ops.add(ops.rotl(get(a), 5), mix, get(e), ops.constant(k), get(wi))));
        code.push(...set(b, ops.rotl(get(b), 30)));
        v = [e, a, b, c, d];
      }
      return { code, result: v };
    },
  },
  lengthBytes: 8,
  littleEndian: false,
  initial: [0x67452301n, 0xefcdab89n, 0x98badcfen, 0x10325476n, 0xc3d2e1f0n],
};
