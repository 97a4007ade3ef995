import { describe, expect, it } from 'vitest';
import { alignmentPositions, formatCheckHolds, formatCode, formatMaskBits, functionLayout, moduleOrder, versionCheckHolds, versionCode } from './qrLayout';
import { blockCount, dataCodewords, ecCodewords, ecLevelFormatBits, ecLevels, rawDataModules, symbolSize } from './qrTables';

// Format information after masking, by level and mask (ISO/IEC 18004, Annex C).
const formatTable: Record<string, string[]> = {
  L: ['111011111000100', '111001011110011', '111110110101010', '111100010011101', '110011000101111', '110001100011000', '110110001000001', '110100101110110'],
  M: ['101010000010010', '101000100100101', '101111001111100', '101101101001011', '100010111111001', '100000011001110', '100111110010111', '100101010100000'],
  Q: ['011010101011111', '011000001101000', '011111100110001', '011101000000110', '010010010110100', '010000110000011', '010111011011010', '010101111101101'],
  H: ['001011010001001', '001001110111110', '001110011100111', '001100111010000', '000011101100010', '000001001010101', '000110100001100', '000100000111011'],
};

// Version information, versions 7 to 40 (ISO/IEC 18004, Annex D).
const versionTable = [
  '000111110010010100', '001000010110111100', '001001101010011001', '001010010011010011', '001011101111110110',
  '001100011101100010', '001101100001000111', '001110011000001101', '001111100100101000', '010000101101111000',
  '010001010001011101', '010010101000010111', '010011010100110010', '010100100110100110', '010101011010000011',
  '010110100011001001', '010111011111101100', '011000111011000100', '011001000111100001', '011010111110101011',
  '011011000010001110', '011100110000011010', '011101001100111111', '011110110101110101', '011111001001010000',
  '100000100111010101', '100001011011110000', '100010100010111010', '100011011110011111', '100100101100001011',
  '100101010000101110', '100110101001100100', '100111010101000001', '101000110001101001',
];

describe('format and version codes', () => {
  it('match the standard table of format information for every level and mask', () => {
    ecLevels.forEach((level, index) => {
      for (let mask = 0; mask < 8; mask++) {
        const code = formatCode(ecLevelFormatBits[index], mask);
        expect(code.toString(2).padStart(15, '0'), `${level} mask ${mask}`).toBe(formatTable[level][mask]);
        expect(formatCheckHolds(code ^ formatMaskBits)).toBe(true);
        expect(formatCheckHolds(code ^ formatMaskBits ^ 0b100)).toBe(false);
      }
    });
  });

  it('match the standard table of version information for versions 7 to 40', () => {
    versionTable.forEach((bits, i) => {
      const code = versionCode(i + 7);
      expect(code.toString(2).padStart(18, '0'), `version ${i + 7}`).toBe(bits);
      expect(versionCheckHolds(code)).toBe(true);
      expect(versionCheckHolds(code ^ (1 << 13))).toBe(false);
    });
  });
});

describe('symbol geometry', () => {
  it.each<[number, number[]]>([
    [1, []],
    [2, [6, 18]],
    [7, [6, 22, 38]],
    [14, [6, 26, 46, 66]],
    [22, [6, 26, 50, 74, 98]],
    [32, [6, 34, 60, 86, 112, 138]],
    [36, [6, 24, 50, 76, 102, 128, 154]],
    [40, [6, 30, 58, 86, 114, 142, 170]],
  ])('version %i has its alignment patterns at %j', (version, positions) => {
    expect(alignmentPositions(version)).toEqual(positions);
  });

  it('leaves exactly the raw data modules outside the function patterns, in the module order', () => {
    for (let version = 1; version <= 40; version++) {
      const size = symbolSize(version);
      const { isFunction, modules } = functionLayout(version);
      const free = isFunction.reduce((sum, f) => sum + (f ? 0 : 1), 0);
      expect(free, `version ${version}`).toBe(rawDataModules(version));
      const order = moduleOrder(version);
      expect(new Set(order).size, `version ${version}`).toBe(free);
      expect(modules[(size - 8) * size + 8]).toBe(1);
      // Version areas exist from version 7 on: the 6 × 3 block left of the top-right finder.
      expect(isFunction[0 * size + size - 11], `version ${version}`).toBe(version >= 7 ? 1 : 0);
      expect(isFunction[(size - 11) * size + 0], `version ${version}`).toBe(version >= 7 ? 1 : 0);
    }
  });

  it.each<[number, number[], number[], number[]]>([
    // version, data codewords L M Q H, blocks L M Q H, error-correction codewords per block L M Q H
    [1, [19, 16, 13, 9], [1, 1, 1, 1], [7, 10, 13, 17]],
    [7, [156, 124, 88, 66], [2, 4, 6, 5], [20, 18, 18, 26]],
    [40, [2956, 2334, 1666, 1276], [25, 49, 68, 81], [30, 28, 30, 30]],
  ])('version %i capacity', (version, data, blocks, ec) => {
    ecLevels.forEach((_level, index) => {
      expect(dataCodewords(index, version)).toBe(data[index]);
      expect(blockCount(index, version)).toBe(blocks[index]);
      expect(ecCodewords(index, version)).toBe(ec[index]);
    });
  });
});
