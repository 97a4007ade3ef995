// MD5 (RFC 1321): Web Crypto has no MD5. The 64 steps are written out in full, the four
// variables taking each other's roles from step to step; the words are read little-endian.
import type { DigestAlgorithm } from './blockDigest';
import { dataParam, get, set, word32 as ops, type Code } from './wasmCode';

/** floor(|sin(i + 1)| * 2^32), listed rather than computed: sin need not round alike everywhere. */
const t = [
  0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
  0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
  0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
  0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
  0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
  0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
  0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
  0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
];

/** The left rotations of each of the four rounds' steps, in turn. */
const shifts = [
  [7, 12, 17, 22],
  [5, 9, 14, 20],
  [4, 11, 16, 23],
  [6, 10, 15, 21],
];

export const md5: DigestAlgorithm = {
  block: {
    ops,
    blockBytes: 64,
    stateWords: 4,
    scratch: 16,
    block(working, firstScratch) {
      const x = Array.from({ length: 16 }, (_, i) => firstScratch + i);
      const code: Code = [];
      x.forEach((local, i) => code.push(...set(local, ops.load(get(dataParam), i * 4))));
      let v = working;
      for (let i = 0; i < 64; i++) {
        const [a, b, c, d] = v;
        const round = i >> 4;
        let mix: Code;
        let word: number;
        if (round === 0) [mix, word] = [ops.xor(get(d), ops.and(get(b), ops.xor(get(c), get(d)))), i];
        else if (round === 1) [mix, word] = [ops.xor(get(c), ops.and(get(d), ops.xor(get(b), get(c)))), (5 * i + 1) % 16];
        else if (round === 2) [mix, word] = [ops.xor(get(b), get(c), get(d)), (3 * i + 5) % 16];
        else [mix, word] = [ops.xor(get(c), ops.or(get(b), ops.not(get(d)))), (7 * i) % 16];
        code.push(...set(a, ops.add(ops.rotl(ops.add(get(a), mix, get(x[word]), ops.constant(t[i])), shifts[round][i % 4]), get(b))));
        v = [d, a, b, c];
      }
      return { code, result: v };
    },
  },
  lengthBytes: 8,
  littleEndian: true,
  initial: [0x67452301n, 0xefcdab89n, 0x98badcfen, 0x10325476n],
};
