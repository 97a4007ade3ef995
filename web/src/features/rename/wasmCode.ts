// Just enough of the WebAssembly binary format to write the digests' block functions: each digest
// describes its rounds as expressions over numbered locals, written out round by round, and this
// file wraps them in a module of one function, `compress(data, blocks)`, and its own memory. The
// module is made when first needed, from this code: the compiled rounds run about twice as fast
// as the same rounds in script, and SHA-512's 64-bit words become native ones.

/** Instructions as bytes, in the order the stack machine runs them. */
export type Code = number[];

/** The value types of the words. */
export const i32 = 0x7f;
export const i64 = 0x7e;
export type WordType = typeof i32 | typeof i64;

function unsigned(value: number): number[] {
  const out: number[] = [];
  do {
    let byte = value & 0x7f;
    value >>>= 7;
    if (value !== 0) byte |= 0x80;
    out.push(byte);
  } while (value !== 0);
  return out;
}

function signed(value: bigint): number[] {
  const out: number[] = [];
  for (;;) {
    const byte = Number(value & 0x7fn);
    value >>= 7n;
    const done = (value === 0n && (byte & 0x40) === 0) || (value === -1n && (byte & 0x40) !== 0);
    out.push(done ? byte : byte | 0x80);
    if (done) return out;
  }
}

const text = (name: string) => [...unsigned(name.length), ...Array.from(name, (c) => c.charCodeAt(0))];
const section = (id: number, body: number[]) => [id, ...unsigned(body.length), ...body];
const vector = (items: number[][]) => [...unsigned(items.length), ...items.flat()];

export const get = (local: number): Code => [0x20, ...unsigned(local)];
export const set = (local: number, value: Code): Code => [...value, 0x21, ...unsigned(local)];

/** The operations on one word type; the opcodes differ between i32 and i64, the shapes do not. */
export interface WordOps {
  type: WordType;
  bytes: 4 | 8;
  constant(value: number | bigint): Code;
  add(...terms: Code[]): Code;
  and(x: Code, y: Code): Code;
  or(x: Code, y: Code): Code;
  xor(...terms: Code[]): Code;
  not(x: Code): Code;
  shl(x: Code, bits: number): Code;
  shr(x: Code, bits: number): Code;
  rotl(x: Code, bits: number): Code;
  rotr(x: Code, bits: number): Code;
  /** The word at `address` + `offset`, in the memory's little-endian order. */
  load(address: Code, offset: number): Code;
  store(address: Code, offset: number, value: Code): Code;
  /** Turns the word in `local` from little- to big-endian (or back). */
  swapBytes(local: number): Code;
}

function wordOps(type: WordType): WordOps {
  const wide = type === i64;
  const op = (narrow: number, wideOp: number) => (wide ? wideOp : narrow);
  const chain = (opcode: number) => (...terms: Code[]) => terms.reduce((sum, term) => [...sum, ...term, opcode]);
  const ops: WordOps = {
    type,
    bytes: wide ? 8 : 4,
    constant: (value) => {
      // Constants are given as unsigned words; the format stores them signed.
      const bits = wide ? 64 : 32;
      return [op(0x41, 0x42), ...signed(BigInt.asIntN(bits, BigInt(value)))];
    },
    add: chain(op(0x6a, 0x7c)),
    and: (x, y) => [...x, ...y, op(0x71, 0x83)],
    or: (x, y) => [...x, ...y, op(0x72, 0x84)],
    xor: chain(op(0x73, 0x85)),
    not: (x) => ops.xor(x, ops.constant(wide ? 0xffffffffffffffffn : 0xffffffff)),
    shl: (x, bits) => [...x, ...ops.constant(bits), op(0x74, 0x86)],
    shr: (x, bits) => [...x, ...ops.constant(bits), op(0x76, 0x88)],
    rotl: (x, bits) => [...x, ...ops.constant(bits), op(0x77, 0x89)],
    rotr: (x, bits) => [...x, ...ops.constant(bits), op(0x78, 0x8a)],
    load: (address, offset) => [...address, op(0x28, 0x29), 0, ...unsigned(offset)],
    store: (address, offset, value) => [...address, ...value, op(0x36, 0x37), 0, ...unsigned(offset)],
    swapBytes: (local) => {
      const x = get(local);
      if (!wide) return set(local, ops.or(ops.and(ops.rotl(x, 8), ops.constant(0x00ff00ff)), ops.and(ops.rotr(x, 8), ops.constant(0xff00ff00))));
      const swapped = (bits: number, mask: bigint) => set(local, ops.or(ops.and(ops.shr(x, bits), ops.constant(mask)), ops.shl(ops.and(x, ops.constant(mask)), bits)));
      return [...swapped(8, 0x00ff00ff00ff00ffn), ...swapped(16, 0x0000ffff0000ffffn), ...set(local, ops.rotl(x, 32))];
    },
  };
  return ops;
}

export const word32 = wordOps(i32);
export const word64 = wordOps(i64);

/** The first parameter, the address of the blocks, and the second, how many there are (at least one). */
export const dataParam = 0;
export const blocksParam = 1;

/** Where the state lies in the module's memory; the input is copied in after it. */
export const stateAddress = 0;
export const inputAddress = 256;

/** A digest's work on one block, for `blockModule` to wrap. */
export interface BlockFunction {
  ops: WordOps;
  blockBytes: number;
  stateWords: number;
  /** Locals the rounds need beside the state and its working copy. */
  scratch: number;
  /**
   * The code of one block at `dataParam`: `working` are the locals of the working variables, set
   * to the state before it runs, and the scratch locals follow `firstScratch`. `result` names the
   * locals that hold the working variables after it, in the state's order.
   */
  block(working: number[], firstScratch: number): { code: Code; result: number[] };
}

/** A module with `pages` pages of memory and its `compress(data, blocks)` over the state. */
export function blockModule(fn: BlockFunction, pages: number): Uint8Array<ArrayBuffer> {
  const { ops, stateWords, blockBytes } = fn;
  const state = Array.from({ length: stateWords }, (_, i) => 2 + i);
  const working = Array.from({ length: stateWords }, (_, i) => 2 + stateWords + i);
  const firstScratch = 2 + 2 * stateWords;
  const address = word32.constant(stateAddress);
  const { code, result } = fn.block(working, firstScratch);
  const body: Code = [
    ...state.flatMap((local, i) => set(local, ops.load(address, i * ops.bytes))),
    0x03, 0x40, // loop
    ...state.flatMap((local, i) => set(working[i], get(local))),
    ...code,
    ...state.flatMap((local, i) => set(local, ops.add(get(local), get(result[i])))),
    ...set(dataParam, word32.add(get(dataParam), word32.constant(blockBytes))),
    ...set(blocksParam, [...get(blocksParam), ...word32.constant(1), 0x6b]), // i32.sub
    ...get(blocksParam),
    0x0d, 0, // br_if to the loop's start
    0x0b, // end of the loop
    ...state.flatMap((local, i) => ops.store(address, i * ops.bytes, get(local))),
    0x0b,
  ];
  const locals = vector([[...unsigned(2 * stateWords + fn.scratch), ops.type]]);
  const functionBody = [...locals, ...body];
  return new Uint8Array([
    0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,
    ...section(1, vector([[0x60, 2, i32, i32, 0]])),
    ...section(3, vector([[0]])),
    ...section(5, vector([[0, ...unsigned(pages)]])),
    ...section(7, vector([[...text('compress'), 0, 0], [...text('memory'), 2, 0]])),
    ...section(10, vector([[...unsigned(functionBody.length), ...functionBody]])),
  ]);
}
