import { afterAll, describe, expect, it } from 'vitest';
import { chooseMode, encodeQr } from './encodeQr';
import { applyMask, formatCode, formatPositions, moduleOrder } from './qrLayout';
import { QrEncodeError } from './qrTexts';
import { countFieldWidth, dataCodewords, ecLevelFormatBits, ecLevels, type EcLevel, type QrMode } from './qrTables';
import { makeTempDir, qrencodeGrid, segnoSymbols, writeGridPng, zbarRead } from './testing/oracles';
import { capacity, sampleText } from './testing/texts';

// External tools and large images take their time on a slow machine.
const slow = { timeout: 60_000 };

const tmp = makeTempDir();
afterAll(() => tmp.remove());

function failureKey(run: () => unknown): string | undefined {
  try {
    run();
  } catch (error) {
    if (error instanceof QrEncodeError) return error.key;
    throw error;
  }
  return undefined;
}

describe('encodeQr capacity and version choice', () => {
  it.each<[string, string, string, number]>([
    ['41 digits', '1'.repeat(41), 'L', 1],
    ['42 digits', '1'.repeat(42), 'L', 2],
    ['25 alphanumerics', 'A'.repeat(25), 'L', 1],
    ['26 alphanumerics', 'A'.repeat(26), 'L', 2],
    ['17 bytes', 'a'.repeat(17), 'L', 1],
    ['18 bytes', 'a'.repeat(18), 'L', 2],
    ['17 digits', '1'.repeat(17), 'H', 1],
    ['18 digits', '1'.repeat(18), 'H', 2],
    ['10 alphanumerics', 'A'.repeat(10), 'H', 1],
    ['11 alphanumerics', 'A'.repeat(11), 'H', 2],
    ['7 bytes', 'a'.repeat(7), 'H', 1],
    ['8 bytes', 'a'.repeat(8), 'H', 2],
    ['7089 digits', '1'.repeat(7089), 'L', 40],
    ['4296 alphanumerics', 'A'.repeat(4296), 'L', 40],
    ['2953 bytes', 'a'.repeat(2953), 'L', 40],
    ['HELLO WORLD', 'HELLO WORLD', 'Q', 1],
    ['hello world', 'hello world', 'Q', 1],
    ['14 bytes', 'a'.repeat(14), 'M', 1],
    ['15 bytes', 'a'.repeat(15), 'M', 2],
    // One Chinese character takes three bytes: 3 + 14 fits version 1 at L, 3 + 15 does not.
    ['中 and 14 bytes', '中' + 'a'.repeat(14), 'L', 1],
    ['中 and 15 bytes', '中' + 'a'.repeat(15), 'L', 2],
    ['the empty text', '', 'M', 1],
  ])('%s at %s uses version %i', (_label, text, level, version) => {
    const symbol = encodeQr(text, level);
    expect(symbol.version).toBe(version);
    expect(symbol.size).toBe(4 * version + 17);
    expect(symbol.modules).toHaveLength(symbol.size * symbol.size);
    expect(symbol.ecLevel).toBe(level);
  });

  it('defaults to level M', () => {
    expect(encodeQr('abc').ecLevel).toBe('M');
  });

  it.each([
    ['7090 digits', '1'.repeat(7090), 'L'],
    ['4297 alphanumerics', 'A'.repeat(4297), 'L'],
    ['2954 bytes', 'a'.repeat(2954), 'L'],
    ['1274 bytes', 'a'.repeat(1274), 'H'],
  ])('%s at %s fail as too long', (_label, text, level) => {
    expect(failureKey(() => encodeQr(text, level))).toBe('panel.qrcode.err.tooLong');
  });

  it.each(['', 'l', 'X', 'LM', ' M'])('rejects the level %j', (level) => {
    expect(failureKey(() => encodeQr('abc', level))).toBe('panel.qrcode.err.ecLevel');
  });
});

describe('chooseMode', () => {
  it.each<[string, QrMode]>([
    ['0123456789', 'numeric'],
    ['123 456', 'alphanumeric'],
    ['HELLO WORLD', 'alphanumeric'],
    ['hello world', 'byte'],
    ['', 'alphanumeric'],
    ['$%*+-./:', 'alphanumeric'],
    ['１２３', 'byte'],
    ['中', 'byte'],
  ])('%j is %s', (text, mode) => {
    expect(chooseMode(text)).toBe(mode);
  });
});

/** The codewords of a grid after removing its mask, in placement order. */
function unmaskedCodewords(grid: { modules: ArrayLike<boolean> }, version: number, mask: number): string {
  const modules = Uint8Array.from(Array.from(grid.modules), (dark) => (dark ? 1 : 0));
  applyMask(modules, version, mask);
  const order = moduleOrder(version);
  const bytes: number[] = [];
  for (let i = 0; i + 8 <= order.length; i += 8) {
    let value = 0;
    for (let k = 0; k < 8; k++) value = (value << 1) | modules[order[i + k]];
    bytes.push(value);
  }
  return Buffer.from(bytes).toString('hex');
}

/** The mask named by a grid's first format copy. */
function formatMask(grid: { size: number; modules: ArrayLike<boolean> }, level: EcLevel): number {
  const positions = formatPositions(grid.size);
  let bits = 0;
  for (let i = 0; i < 15; i++) {
    const [x, y] = positions[i];
    if (grid.modules[y * grid.size + x]) bits |= 1 << i;
  }
  const levelBits = ecLevelFormatBits[ecLevels.indexOf(level)];
  const mask = [0, 1, 2, 3, 4, 5, 6, 7].find((m) => formatCode(levelBits, m) === bits);
  if (mask === undefined) throw new Error('unreadable format');
  return mask;
}

const modes: QrMode[] = ['numeric', 'alphanumeric', 'byte'];

describe('encodeQr module grids against segno', slow, () => {
  // segno draws the same text at the same level and mask; the grids must agree module for
  // module. segno adds a zero byte when the terminator ends on a byte boundary with room left,
  // so such lengths are avoided here (qrencode checks those data codewords below).
  const cases: { text: string; level: EcLevel; version: number }[] = [];
  for (let version = 1; version <= 40; version++) {
    ecLevels.forEach((level, levelIndex) => {
      const mode = modes[(version + levelIndex) % 3];
      const full = capacity(mode, levelIndex, version);
      const previous = version > 1 ? capacity(mode, levelIndex, version - 1) : 0;
      let length = mode === 'byte' || (version + levelIndex) % 2 === 0 ? full : Math.floor((previous + full + 1) / 2);
      const bits = (n: number) => 4 + countFieldWidth(mode, version) + (mode === 'numeric' ? 10 * Math.floor(n / 3) + [0, 4, 7][n % 3] : 11 * Math.floor(n / 2) + 6 * (n % 2));
      if (mode !== 'byte' && (bits(length) + 4) % 8 === 0 && bits(length) + 12 <= dataCodewords(levelIndex, version) * 8) length++;
      cases.push({ text: sampleText(mode, length, version * 4 + levelIndex), level, version });
    });
  }

  // Ten versions a test, drawn by segno in one run of Python: each stays short on a loaded
  // machine, and the worker answers the runner between them.
  it.each([
    [1, 10],
    [11, 20],
    [21, 30],
    [31, 40],
  ])('agrees for versions %i to %i at every level, including the version choice', (first, last) => {
    const some = cases.filter(({ version }) => version >= first && version <= last);
    const ours = some.map(({ text, level }) => encodeQr(text, level));
    const theirs = segnoSymbols(
      some.map(({ text, level }, i) => {
        const mode = chooseMode(text);
        const data = mode === 'byte' ? { data: Buffer.from(text, 'utf8').toString('hex'), hex: true } : { data: text };
        return { ...data, mode, error: level, mask: ours[i].mask };
      }),
    );
    expect(some).toHaveLength((last - first + 1) * ecLevels.length);
    some.forEach(({ version, level }, i) => {
      const label = `version ${version} ${level}`;
      expect(ours[i].version, label).toBe(version);
      expect(theirs[i].version, label).toBe(version);
      expect(ours[i].modules.join(''), label).toBe(theirs[i].modules.join(''));
      expect(ours[i].modules[(ours[i].size - 8) * ours[i].size + 8], label).toBe(true);
    });
  });
});

describe('encodeQr byte-mode codewords against qrencode', slow, () => {
  // qrencode picks its own mask, so the grids are compared after removing each one's mask.
  it.each([1, 2, 6, 7, 9, 10, 20, 26, 27, 35, 40])('version %i, every level, full and part-filled', (version) => {
    ecLevels.forEach((level, levelIndex) => {
      const full = capacity('byte', levelIndex, version);
      const previous = version > 1 ? capacity('byte', levelIndex, version - 1) : 0;
      for (const length of [full, previous + 1]) {
        const text = sampleText('byte', length, version * 8 + levelIndex + length);
        const ours = encodeQr(text, level);
        const theirs = qrencodeGrid(text, level, 1);
        const label = `version ${version} ${level} ${length} bytes`;
        expect(ours.version, label).toBe(version);
        expect(theirs.version, label).toBe(version);
        expect(unmaskedCodewords(ours, version, ours.mask), label).toBe(
          unmaskedCodewords(theirs, version, formatMask(theirs, level)),
        );
      }
    });
  });
});

describe('encodeQr symbols read by zbarimg', slow, () => {
  it.each<[QrMode, EcLevel, number]>([
    ['numeric', 'M', 1],
    ['alphanumeric', 'L', 1],
    ['byte', 'H', 1],
    ['numeric', 'Q', 7],
    ['alphanumeric', 'M', 7],
    ['byte', 'H', 7],
    ['numeric', 'L', 40],
    ['alphanumeric', 'M', 40],
    ['byte', 'Q', 40],
  ])('%s text at %s, version %i', (mode, level, version) => {
    const levelIndex = ecLevels.indexOf(level);
    const text = sampleText(mode, capacity(mode, levelIndex, version) - 1, version);
    const symbol = encodeQr(text, level);
    expect(chooseMode(text)).toBe(mode);
    expect(symbol.version).toBe(version);
    const path = tmp.file(`zbar-${mode}-${version}.png`);
    writeGridPng(path, symbol, version === 40 ? 3 : 4);
    expect(zbarRead(path)?.toString('utf8')).toBe(text);
  });
});
