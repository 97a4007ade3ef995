// What MD5 and the SHA family share: input taken in pieces of any length, cut into blocks, and
// the final padding (0x80, zeros, the length in bits). Only a partial block is ever copied; whole
// blocks are read where they lie, so a file's bytes pass through once without a second buffer.

/** A digest fed its input in pieces. */
export interface StreamDigest {
  update(bytes: Uint8Array): void;
  /** The digest of all input given, as lower-case hexadecimal; give no more input afterwards. */
  hex(): string;
}

const twoTo32 = 4294967296;

/** One 32-bit word as eight hexadecimal digits, most significant first. */
export function wordHex(word: number): string {
  return (word >>> 0).toString(16).padStart(8, '0');
}

/** One 32-bit word as eight hexadecimal digits of its bytes in little-endian order. */
export function wordHexLittleEndian(word: number): string {
  return wordHex(((word & 0xff) << 24) | ((word & 0xff00) << 8) | ((word >>> 8) & 0xff00) | (word >>> 24));
}

export abstract class BlockDigest implements StreamDigest {
  private readonly block: Uint8Array<ArrayBuffer>;
  private readonly blockView: DataView;
  private filled = 0;
  private total = 0;

  /**
   * `blockSize`: 64 or 128 bytes; `lengthSize`: bytes of the length field at the end of the
   * padding; `littleEndian`: the byte order of that field (and of the words, for MD5).
   */
  protected constructor(
    private readonly blockSize: number,
    private readonly lengthSize: number,
    private readonly littleEndian: boolean,
  ) {
    this.block = new Uint8Array(blockSize);
    this.blockView = new DataView(this.block.buffer);
  }

  /** Processes the whole blocks of `view` from `offset` up to `end`. */
  protected abstract blocks(view: DataView, offset: number, end: number): void;

  /** The state as the digest's hexadecimal text. */
  protected abstract stateHex(): string;

  update(bytes: Uint8Array): void {
    const size = this.blockSize;
    this.total += bytes.length;
    let pos = 0;
    if (this.filled > 0) {
      pos = Math.min(size - this.filled, bytes.length);
      this.block.set(bytes.subarray(0, pos), this.filled);
      this.filled += pos;
      if (this.filled < size) return;
      this.blocks(this.blockView, 0, size);
      this.filled = 0;
    }
    const whole = bytes.length - pos - ((bytes.length - pos) % size);
    if (whole > 0) {
      this.blocks(new DataView(bytes.buffer, bytes.byteOffset + pos, whole), 0, whole);
      pos += whole;
    }
    if (pos < bytes.length) {
      this.block.set(bytes.subarray(pos), 0);
      this.filled = bytes.length - pos;
    }
  }

  hex(): string {
    const size = this.blockSize;
    const bitsLow = (this.total * 8) % twoTo32;
    const bitsHigh = Math.floor(this.total / (twoTo32 / 8));
    this.block.fill(0, this.filled);
    this.block[this.filled] = 0x80;
    if (this.filled + 1 > size - this.lengthSize) {
      this.blocks(this.blockView, 0, size);
      this.block.fill(0);
    }
    // Inputs stay far below 2^61 bytes, so at most the last two words of the field are set.
    if (this.littleEndian) {
      this.blockView.setUint32(size - this.lengthSize, bitsLow, true);
      this.blockView.setUint32(size - this.lengthSize + 4, bitsHigh, true);
    } else {
      this.blockView.setUint32(size - 8, bitsHigh);
      this.blockView.setUint32(size - 4, bitsLow);
    }
    this.blocks(this.blockView, 0, size);
    return this.stateHex();
  }
}
