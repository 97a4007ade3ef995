// SHA-256 and SHA-512 (FIPS 180-4): one round structure over 32- or 64-bit words, which differ
// in their rotations, round count and constants. The rounds are written out in full; the working
// variables take each other's roles from round to round instead of moving, and the message
// schedule is kept as a window of its last 16 words.
import type { DigestAlgorithm } from './blockDigest';
import { dataParam, get, set, word32, word64, type BlockFunction, type Code, type WordOps } from './wasmCode';

interface Sha2Shape {
  ops: WordOps;
  k: readonly (number | bigint)[];
  /** Rotations of Σ0 and Σ1. */
  big0: [number, number, number];
  big1: [number, number, number];
  /** Rotations and shift of σ0 and σ1. */
  small0: [number, number, number];
  small1: [number, number, number];
}

function sha2Block(shape: Sha2Shape): BlockFunction {
  const { ops, k } = shape;
  const rotations = (x: Code, [r0, r1, r2]: [number, number, number]) => ops.xor(ops.rotr(x, r0), ops.rotr(x, r1), ops.rotr(x, r2));
  const mixed = (x: Code, [r0, r1, s]: [number, number, number]) => ops.xor(ops.rotr(x, r0), ops.rotr(x, r1), ops.shr(x, s));
  return {
    ops,
    blockBytes: 16 * ops.bytes,
    stateWords: 8,
    scratch: 17,
    block(working, firstScratch) {
      const w = Array.from({ length: 16 }, (_, i) => firstScratch + i);
      const t = firstScratch + 16;
      const code: Code = [];
      w.forEach((local, i) => code.push(...set(local, ops.load(get(dataParam), i * ops.bytes)), ...ops.swapBytes(local)));
      let v = working;
      for (let i = 0; i < k.length; i++) {
        const [a, b, c, d, e, f, g, h] = v;
        const wi = w[i % 16];
        if (i >= 16) {
          code.push(...set(wi, ops.add(get(wi), mixed(get(w[(i - 15) % 16]), shape.small0), get(w[(i - 7) % 16]), mixed(get(w[(i - 2) % 16]), shape.small1))));
        }
        const choose = ops.xor(get(g), ops.and(get(e), ops.xor(get(f), get(g))));
        code.push(...set(t, ops.add(get(h), rotations(get(e), shape.big1), choose, ops.constant(k[i]), get(wi))));
        code.push(...set(d, ops.add(get(d), get(t))));
        const majority = ops.or(ops.and(get(a), get(b)), ops.and(get(c), ops.or(get(a), get(b))));
        code.push(...set(h, ops.add(get(t), rotations(get(a), shape.big0), majority)));
        v = [h, a, b, c, d, e, f, g];
      }
      return { code, result: v };
    },
  };
}

export const sha256: DigestAlgorithm = {
  block: sha2Block({
    ops: word32,
    k: [
      0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
      0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
      0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
      0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
      0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
      0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
      0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
      0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
    ],
    big0: [2, 13, 22],
    big1: [6, 11, 25],
    small0: [7, 18, 3],
    small1: [17, 19, 10],
  }),
  lengthBytes: 8,
  littleEndian: false,
  initial: [0x6a09e667n, 0xbb67ae85n, 0x3c6ef372n, 0xa54ff53an, 0x510e527fn, 0x9b05688cn, 0x1f83d9abn, 0x5be0cd19n],
};

export const sha512: DigestAlgorithm = {
  block: sha2Block({
    ops: word64,
    k: [
      0x428a2f98d728ae22n, 0x7137449123ef65cdn, 0xb5c0fbcfec4d3b2fn, 0xe9b5dba58189dbbcn,
      0x3956c25bf348b538n, 0x59f111f1b605d019n, 0x923f82a4af194f9bn, 0xab1c5ed5da6d8118n,
      0xd807aa98a3030242n, 0x12835b0145706fben, 0x243185be4ee4b28cn, 0x550c7dc3d5ffb4e2n,
      0x72be5d74f27b896fn, 0x80deb1fe3b1696b1n, 0x9bdc06a725c71235n, 0xc19bf174cf692694n,
      0xe49b69c19ef14ad2n, 0xefbe4786384f25e3n, 0x0fc19dc68b8cd5b5n, 0x240ca1cc77ac9c65n,
      0x2de92c6f592b0275n, 0x4a7484aa6ea6e483n, 0x5cb0a9dcbd41fbd4n, 0x76f988da831153b5n,
      0x983e5152ee66dfabn, 0xa831c66d2db43210n, 0xb00327c898fb213fn, 0xbf597fc7beef0ee4n,
      0xc6e00bf33da88fc2n, 0xd5a79147930aa725n, 0x06ca6351e003826fn, 0x142929670a0e6e70n,
      0x27b70a8546d22ffcn, 0x2e1b21385c26c926n, 0x4d2c6dfc5ac42aedn, 0x53380d139d95b3dfn,
      0x650a73548baf63den, 0x766a0abb3c77b2a8n, 0x81c2c92e47edaee6n, 0x92722c851482353bn,
      0xa2bfe8a14cf10364n, 0xa81a664bbc423001n, 0xc24b8b70d0f89791n, 0xc76c51a30654be30n,
      0xd192e819d6ef5218n, 0xd69906245565a910n, 0xf40e35855771202an, 0x106aa07032bbd1b8n,
      0x19a4c116b8d2d0c8n, 0x1e376c085141ab53n, 0x2748774cdf8eeb99n, 0x34b0bcb5e19b48a8n,
      0x391c0cb3c5c95a63n, 0x4ed8aa4ae3418acbn, 0x5b9cca4f7763e373n, 0x682e6ff3d6b2b8a3n,
      0x748f82ee5defb2fcn, 0x78a5636f43172f60n, 0x84c87814a1f0ab72n, 0x8cc702081a6439ecn,
      0x90befffa23631e28n, 0xa4506cebde82bde9n, 0xbef9a3f7b2c67915n, 0xc67178f2e372532bn,
      0xca273eceea26619cn, 0xd186b8c721c0c207n, 0xeada7dd6cde0eb1en, 0xf57d4f7fee6ed178n,
      0x06f067aa72176fban, 0x0a637dc5a2c898a6n, 0x113f9804bef90daen, 0x1b710b35131c471bn,
      0x28db77f523047d84n, 0x32caab7b40c72493n, 0x3c9ebe0a15c9bebcn, 0x431d67c49c100d4cn,
      0x4cc5d4becb3e42b6n, 0x597f299cfc657e2an, 0x5fcb6fab3ad6faecn, 0x6c44198c4a475817n,
    ],
    big0: [28, 34, 39],
    big1: [14, 18, 41],
    small0: [1, 8, 7],
    small1: [19, 61, 6],
  }),
  lengthBytes: 16,
  littleEndian: false,
  initial: [
    0x6a09e667f3bcc908n, 0xbb67ae8584caa73bn, 0x3c6ef372fe94f82bn, 0xa54ff53a5f1d36f1n,
    0x510e527fade682d1n, 0x9b05688c2b3e6c1fn, 0x1f83d9abfb41bd6bn, 0x5be0cd19137e2179n,
  ],
};
