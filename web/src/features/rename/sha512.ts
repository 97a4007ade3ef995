// SHA-512 (FIPS 180-4) over input given in pieces. Each 64-bit word is a pair of 32-bit halves
// (high, low); sums of several words add their low halves as exact doubles and carry the excess
// into the high half, so no 64-bit type is needed.
import { BlockDigest, wordHex } from './blockDigest';

const twoTo32 = 4294967296;

/** The round constants as (high, low) pairs. */
const k = new Int32Array([
  0x428a2f98, 0xd728ae22, 0x71374491, 0x23ef65cd, 0xb5c0fbcf, 0xec4d3b2f, 0xe9b5dba5, 0x8189dbbc,
  0x3956c25b, 0xf348b538, 0x59f111f1, 0xb605d019, 0x923f82a4, 0xaf194f9b, 0xab1c5ed5, 0xda6d8118,
  0xd807aa98, 0xa3030242, 0x12835b01, 0x45706fbe, 0x243185be, 0x4ee4b28c, 0x550c7dc3, 0xd5ffb4e2,
  0x72be5d74, 0xf27b896f, 0x80deb1fe, 0x3b1696b1, 0x9bdc06a7, 0x25c71235, 0xc19bf174, 0xcf692694,
  0xe49b69c1, 0x9ef14ad2, 0xefbe4786, 0x384f25e3, 0x0fc19dc6, 0x8b8cd5b5, 0x240ca1cc, 0x77ac9c65,
  0x2de92c6f, 0x592b0275, 0x4a7484aa, 0x6ea6e483, 0x5cb0a9dc, 0xbd41fbd4, 0x76f988da, 0x831153b5,
  0x983e5152, 0xee66dfab, 0xa831c66d, 0x2db43210, 0xb00327c8, 0x98fb213f, 0xbf597fc7, 0xbeef0ee4,
  0xc6e00bf3, 0x3da88fc2, 0xd5a79147, 0x930aa725, 0x06ca6351, 0xe003826f, 0x14292967, 0x0a0e6e70,
  0x27b70a85, 0x46d22ffc, 0x2e1b2138, 0x5c26c926, 0x4d2c6dfc, 0x5ac42aed, 0x53380d13, 0x9d95b3df,
  0x650a7354, 0x8baf63de, 0x766a0abb, 0x3c77b2a8, 0x81c2c92e, 0x47edaee6, 0x92722c85, 0x1482353b,
  0xa2bfe8a1, 0x4cf10364, 0xa81a664b, 0xbc423001, 0xc24b8b70, 0xd0f89791, 0xc76c51a3, 0x0654be30,
  0xd192e819, 0xd6ef5218, 0xd6990624, 0x5565a910, 0xf40e3585, 0x5771202a, 0x106aa070, 0x32bbd1b8,
  0x19a4c116, 0xb8d2d0c8, 0x1e376c08, 0x5141ab53, 0x2748774c, 0xdf8eeb99, 0x34b0bcb5, 0xe19b48a8,
  0x391c0cb3, 0xc5c95a63, 0x4ed8aa4a, 0xe3418acb, 0x5b9cca4f, 0x7763e373, 0x682e6ff3, 0xd6b2b8a3,
  0x748f82ee, 0x5defb2fc, 0x78a5636f, 0x43172f60, 0x84c87814, 0xa1f0ab72, 0x8cc70208, 0x1a6439ec,
  0x90befffa, 0x23631e28, 0xa4506ceb, 0xde82bde9, 0xbef9a3f7, 0xb2c67915, 0xc67178f2, 0xe372532b,
  0xca273ece, 0xea26619c, 0xd186b8c7, 0x21c0c207, 0xeada7dd6, 0xcde0eb1e, 0xf57d4f7f, 0xee6ed178,
  0x06f067aa, 0x72176fba, 0x0a637dc5, 0xa2c898a6, 0x113f9804, 0xbef90dae, 0x1b710b35, 0x131c471b,
  0x28db77f5, 0x23047d84, 0x32caab7b, 0x40c72493, 0x3c9ebe0a, 0x15c9bebc, 0x431d67c4, 0x9c100d4c,
  0x4cc5d4be, 0xcb3e42b6, 0x597f299c, 0xfc657e2a, 0x5fcb6fab, 0x3ad6faec, 0x6c44198c, 0x4a475817,
]);

export class Sha512 extends BlockDigest {
  private readonly h = new Int32Array([
    0x6a09e667, 0xf3bcc908, 0xbb67ae85, 0x84caa73b, 0x3c6ef372, 0xfe94f82b, 0xa54ff53a, 0x5f1d36f1, 0x510e527f, 0xade682d1, 0x9b05688c,
    0x2b3e6c1f, 0x1f83d9ab, 0xfb41bd6b, 0x5be0cd19, 0x137e2179,
  ]);
  /** The message schedule as (high, low) pairs. */
  private readonly w = new Int32Array(160);

  constructor() {
    super(128, 16, false);
  }

  protected blocks(view: DataView, offset: number, end: number): void {
    const { h, w } = this;
    for (let o = offset; o < end; o += 128) {
      for (let i = 0; i < 32; i++) w[i] = view.getInt32(o + i * 4);
      for (let i = 32; i < 160; i += 2) {
        // w[t] = s1(w[t-2]) + w[t-7] + s0(w[t-15]) + w[t-16]
        const xh = w[i - 30];
        const xl = w[i - 29];
        const s0h = ((xh >>> 1) | (xl << 31)) ^ ((xh >>> 8) | (xl << 24)) ^ (xh >>> 7);
        const s0l = ((xl >>> 1) | (xh << 31)) ^ ((xl >>> 8) | (xh << 24)) ^ ((xl >>> 7) | (xh << 25));
        const yh = w[i - 4];
        const yl = w[i - 3];
        const s1h = ((yh >>> 19) | (yl << 13)) ^ ((yl >>> 29) | (yh << 3)) ^ (yh >>> 6);
        const s1l = ((yl >>> 19) | (yh << 13)) ^ ((yh >>> 29) | (yl << 3)) ^ ((yl >>> 6) | (yh << 26));
        const low = (s1l >>> 0) + (w[i - 13] >>> 0) + (s0l >>> 0) + (w[i - 31] >>> 0);
        w[i] = s1h + w[i - 14] + s0h + w[i - 32] + ((low / twoTo32) | 0);
        w[i + 1] = low;
      }
      let ah = h[0];
      let al = h[1];
      let bh = h[2];
      let bl = h[3];
      let ch = h[4];
      let cl = h[5];
      let dh = h[6];
      let dl = h[7];
      let eh = h[8];
      let el = h[9];
      let fh = h[10];
      let fl = h[11];
      let gh = h[12];
      let gl = h[13];
      let hh = h[14];
      let hl = h[15];
      for (let i = 0; i < 160; i += 2) {
        // t1 = h + S1(e) + ch(e, f, g) + k[t] + w[t]
        const bigS1h = ((eh >>> 14) | (el << 18)) ^ ((eh >>> 18) | (el << 14)) ^ ((el >>> 9) | (eh << 23));
        const bigS1l = ((el >>> 14) | (eh << 18)) ^ ((el >>> 18) | (eh << 14)) ^ ((eh >>> 9) | (el << 23));
        const chooseH = gh ^ (eh & (fh ^ gh));
        const chooseL = gl ^ (el & (fl ^ gl));
        const t1l = (hl >>> 0) + (bigS1l >>> 0) + (chooseL >>> 0) + (k[i + 1] >>> 0) + (w[i + 1] >>> 0);
        const t1h = hh + bigS1h + chooseH + k[i] + w[i] + ((t1l / twoTo32) | 0);
        // t2 = S0(a) + maj(a, b, c)
        const bigS0h = ((ah >>> 28) | (al << 4)) ^ ((al >>> 2) | (ah << 30)) ^ ((al >>> 7) | (ah << 25));
        const bigS0l = ((al >>> 28) | (ah << 4)) ^ ((ah >>> 2) | (al << 30)) ^ ((ah >>> 7) | (al << 25));
        const majorityH = (ah & bh) | (ch & (ah | bh));
        const majorityL = (al & bl) | (cl & (al | bl));
        const t2l = (bigS0l >>> 0) + (majorityL >>> 0);
        const t2h = bigS0h + majorityH + ((t2l / twoTo32) | 0);
        hh = gh;
        hl = gl;
        gh = fh;
        gl = fl;
        fh = eh;
        fl = el;
        const newEl = (dl >>> 0) + (t1l >>> 0);
        eh = (dh + t1h + ((newEl / twoTo32) | 0)) | 0;
        el = newEl | 0;
        dh = ch;
        dl = cl;
        ch = bh;
        cl = bl;
        bh = ah;
        bl = al;
        const newAl = (t1l >>> 0) + (t2l >>> 0);
        ah = (t1h + t2h + ((newAl / twoTo32) | 0)) | 0;
        al = newAl | 0;
      }
      this.add(0, ah, al);
      this.add(2, bh, bl);
      this.add(4, ch, cl);
      this.add(6, dh, dl);
      this.add(8, eh, el);
      this.add(10, fh, fl);
      this.add(12, gh, gl);
      this.add(14, hh, hl);
    }
  }

  /** Adds the 64-bit word (high, low) to the state word at pair index `at`. */
  private add(at: number, high: number, low: number): void {
    const sum = (this.h[at + 1] >>> 0) + (low >>> 0);
    this.h[at] = this.h[at] + high + ((sum / twoTo32) | 0);
    this.h[at + 1] = sum;
  }

  protected stateHex(): string {
    return Array.from(this.h, wordHex).join('');
  }
}
