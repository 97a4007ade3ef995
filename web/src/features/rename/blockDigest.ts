// What MD5 and the SHA family share: input taken in pieces of any length, copied into the block
// function's memory and hashed there a run of whole blocks at a time, and the final padding
// (0x80, zeros, the length in bits). Digests are made in the file-hash workers, where a module of
// any size may be compiled synchronously (the page's main thread allows only small ones).
import { blockModule, inputAddress, stateAddress, type BlockFunction } from './wasmCode';

/** A digest fed its input in pieces. */
export interface StreamDigest {
  update(bytes: Uint8Array): void;
  /** The digest of all input given, as lower-case hexadecimal; give no more input afterwards. */
  hex(): string;
}

export interface DigestAlgorithm {
  block: BlockFunction;
  /** Bytes of the length field at the end of the padding. */
  lengthBytes: number;
  /** The byte order of the words, the length field and the digest: MD5's is little-endian. */
  littleEndian: boolean;
  initial: readonly bigint[];
}

/** Bytes of input the memory takes at once: a whole number of blocks of either size. */
export const inputBytes = 1024 * 1024;
/** The memory, in pages of 64 KiB: the state, the input and room for the padding's two blocks. */
const memoryPages = Math.ceil((inputAddress + inputBytes + 256) / 65536);

const twoTo32 = 4294967296;

/**
 * Writes the padding of an input of `total` bytes after its last `filled` bytes, which lie at
 * `start` in `memory`: 0x80, zeros, and the length in bits in `lengthBytes` bytes. Gives the
 * number of blocks to hash from `start`, one or two.
 */
export function writePadding(
  memory: Uint8Array,
  start: number,
  filled: number,
  total: number,
  blockBytes: number,
  lengthBytes: number,
  littleEndian: boolean,
): number {
  const blocks = filled + 1 + lengthBytes > blockBytes ? 2 : 1;
  const end = start + blocks * blockBytes;
  memory.fill(0, start + filled, end);
  memory[start + filled] = 0x80;
  // Inputs stay far below 2^61 bytes, so at most the last two words of the field are set.
  const bitsLow = (total * 8) % twoTo32;
  const bitsHigh = Math.floor(total / (twoTo32 / 8));
  const field = new DataView(memory.buffer, memory.byteOffset + end - lengthBytes, lengthBytes);
  if (littleEndian) {
    field.setUint32(0, bitsLow, true);
    field.setUint32(4, bitsHigh, true);
  } else {
    field.setUint32(lengthBytes - 8, bitsHigh);
    field.setUint32(lengthBytes - 4, bitsLow);
  }
  return blocks;
}

/** Each block function's module, compiled once: a worker hashes file after file with one digest. */
const compiled = new Map<BlockFunction, WebAssembly.Module>();

export class BlockDigest implements StreamDigest {
  private readonly memory: Uint8Array;
  private readonly compress: (data: number, blocks: number) => void;
  /** Input bytes at `inputAddress` that make no whole block yet. */
  private filled = 0;
  private total = 0;

  constructor(private readonly algorithm: DigestAlgorithm) {
    const block = algorithm.block;
    let module = compiled.get(block);
    if (!module) {
      module = new WebAssembly.Module(blockModule(block, memoryPages));
      compiled.set(block, module);
    }
    const exports = new WebAssembly.Instance(module).exports as { compress: (data: number, blocks: number) => void; memory: WebAssembly.Memory };
    this.compress = exports.compress;
    this.memory = new Uint8Array(exports.memory.buffer);
    const wordBytes = block.ops.bytes;
    algorithm.initial.forEach((word, i) => {
      for (let byte = 0; byte < wordBytes; byte++) this.memory[stateAddress + i * wordBytes + byte] = Number((word >> BigInt(8 * byte)) & 0xffn);
    });
  }

  update(bytes: Uint8Array): void {
    const size = this.algorithm.block.blockBytes;
    this.total += bytes.length;
    for (let pos = 0; pos < bytes.length; ) {
      const taken = Math.min(inputBytes - this.filled, bytes.length - pos);
      this.memory.set(bytes.subarray(pos, pos + taken), inputAddress + this.filled);
      pos += taken;
      this.filled += taken;
      const blocks = Math.floor(this.filled / size);
      if (blocks === 0) continue;
      this.compress(inputAddress, blocks);
      this.memory.copyWithin(inputAddress, inputAddress + blocks * size, inputAddress + this.filled);
      this.filled -= blocks * size;
    }
  }

  hex(): string {
    const { block, lengthBytes, littleEndian } = this.algorithm;
    this.compress(inputAddress, writePadding(this.memory, inputAddress, this.filled, this.total, block.blockBytes, lengthBytes, littleEndian));
    // The state's words lie little-endian in memory; the SHA family gives each big-endian.
    const wordBytes = block.ops.bytes;
    let hex = '';
    for (let i = 0; i < block.stateWords * wordBytes; i++) {
      const at = stateAddress + (littleEndian ? i : i - (i % wordBytes) + wordBytes - 1 - (i % wordBytes));
      hex += this.memory[at].toString(16).padStart(2, '0');
    }
    return hex;
  }
}
