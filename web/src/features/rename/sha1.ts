// SHA-1 (FIPS 180-4) over input given in pieces, in 32-bit integer arithmetic; five rounds per
// turn of the loop, the working variables taking each other's roles in turn.
import { BlockDigest, wordHex } from './blockDigest';

export class Sha1 extends BlockDigest {
  private readonly h = new Int32Array([0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0]);
  private readonly w = new Int32Array(80);

  constructor() {
    super(64, 8, false);
  }

  protected blocks(view: DataView, offset: number, end: number): void {
    const { h, w } = this;
    let h0 = h[0];
    let h1 = h[1];
    let h2 = h[2];
    let h3 = h[3];
    let h4 = h[4];
    for (let o = offset; o < end; o += 64) {
      for (let i = 0; i < 16; i++) w[i] = view.getInt32(o + i * 4);
      for (let i = 16; i < 80; i++) {
        const x = w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16];
        w[i] = (x << 1) | (x >>> 31);
      }
      let a = h0;
      let b = h1;
      let c = h2;
      let d = h3;
      let e = h4;
      let i = 0;
      for (; i < 20; i += 5) {
        e = (((a << 5) | (a >>> 27)) + (d ^ (b & (c ^ d))) + e + 0x5a827999 + w[i]) | 0;
        b = (b << 30) | (b >>> 2);
        d = (((e << 5) | (e >>> 27)) + (c ^ (a & (b ^ c))) + d + 0x5a827999 + w[i + 1]) | 0;
        a = (a << 30) | (a >>> 2);
        c = (((d << 5) | (d >>> 27)) + (b ^ (e & (a ^ b))) + c + 0x5a827999 + w[i + 2]) | 0;
        e = (e << 30) | (e >>> 2);
        b = (((c << 5) | (c >>> 27)) + (a ^ (d & (e ^ a))) + b + 0x5a827999 + w[i + 3]) | 0;
        d = (d << 30) | (d >>> 2);
        a = (((b << 5) | (b >>> 27)) + (e ^ (c & (d ^ e))) + a + 0x5a827999 + w[i + 4]) | 0;
        c = (c << 30) | (c >>> 2);
      }
      for (; i < 40; i += 5) {
        e = (((a << 5) | (a >>> 27)) + (b ^ c ^ d) + e + 0x6ed9eba1 + w[i]) | 0;
        b = (b << 30) | (b >>> 2);
        d = (((e << 5) | (e >>> 27)) + (a ^ b ^ c) + d + 0x6ed9eba1 + w[i + 1]) | 0;
        a = (a << 30) | (a >>> 2);
        c = (((d << 5) | (d >>> 27)) + (e ^ a ^ b) + c + 0x6ed9eba1 + w[i + 2]) | 0;
        e = (e << 30) | (e >>> 2);
        b = (((c << 5) | (c >>> 27)) + (d ^ e ^ a) + b + 0x6ed9eba1 + w[i + 3]) | 0;
        d = (d << 30) | (d >>> 2);
        a = (((b << 5) | (b >>> 27)) + (c ^ d ^ e) + a + 0x6ed9eba1 + w[i + 4]) | 0;
        c = (c << 30) | (c >>> 2);
      }
      for (; i < 60; i += 5) {
        e = (((a << 5) | (a >>> 27)) + ((b & c) | (d & (b | c))) + e - 0x70e44324 + w[i]) | 0;
        b = (b << 30) | (b >>> 2);
        d = (((e << 5) | (e >>> 27)) + ((a & b) | (c & (a | b))) + d - 0x70e44324 + w[i + 1]) | 0;
        a = (a << 30) | (a >>> 2);
        c = (((d << 5) | (d >>> 27)) + ((e & a) | (b & (e | a))) + c - 0x70e44324 + w[i + 2]) | 0;
        e = (e << 30) | (e >>> 2);
        b = (((c << 5) | (c >>> 27)) + ((d & e) | (a & (d | e))) + b - 0x70e44324 + w[i + 3]) | 0;
        d = (d << 30) | (d >>> 2);
        a = (((b << 5) | (b >>> 27)) + ((c & d) | (e & (c | d))) + a - 0x70e44324 + w[i + 4]) | 0;
        c = (c << 30) | (c >>> 2);
      }
      for (; i < 80; i += 5) {
        e = (((a << 5) | (a >>> 27)) + (b ^ c ^ d) + e - 0x359d3e2a + w[i]) | 0;
        b = (b << 30) | (b >>> 2);
        d = (((e << 5) | (e >>> 27)) + (a ^ b ^ c) + d - 0x359d3e2a + w[i + 1]) | 0;
        a = (a << 30) | (a >>> 2);
        c = (((d << 5) | (d >>> 27)) + (e ^ a ^ b) + c - 0x359d3e2a + w[i + 2]) | 0;
        e = (e << 30) | (e >>> 2);
        b = (((c << 5) | (c >>> 27)) + (d ^ e ^ a) + b - 0x359d3e2a + w[i + 3]) | 0;
        d = (d << 30) | (d >>> 2);
        a = (((b << 5) | (b >>> 27)) + (c ^ d ^ e) + a - 0x359d3e2a + w[i + 4]) | 0;
        c = (c << 30) | (c >>> 2);
      }
      h0 = (h0 + a) | 0;
      h1 = (h1 + b) | 0;
      h2 = (h2 + c) | 0;
      h3 = (h3 + d) | 0;
      h4 = (h4 + e) | 0;
    }
    h[0] = h0;
    h[1] = h1;
    h[2] = h2;
    h[3] = h3;
    h[4] = h4;
  }

  protected stateHex(): string {
    return Array.from(this.h, wordHex).join('');
  }
}
