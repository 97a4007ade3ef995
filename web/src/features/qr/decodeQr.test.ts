import { afterAll, describe, expect, it } from 'vitest';
import { decodeQr } from './decodeQr';
import { encodeQr, type QrSymbol } from './encodeQr';
import { applyMask, moduleOrder, versionPositions } from './qrLayout';
import { ecLevels, type EcLevel } from './qrTables';
import { gridPixels, magick, makeTempDir, qrencodePng, readRgba, segnoSymbols, type SegnoSymbol } from './testing/oracles';
import { capacity, sampleText } from './testing/texts';

// External tools and large images take their time on a slow machine.
const slow = { timeout: 60_000 };

const tmp = makeTempDir();
afterAll(() => tmp.remove());

function withModules(symbol: QrSymbol, change: (modules: boolean[]) => void): QrSymbol {
  const modules = symbol.modules.slice();
  change(modules);
  return { ...symbol, modules };
}

describe('decodeQr input', () => {
  it.each<[string, Parameters<typeof decodeQr>[0]]>([
    ['a width of 0', { width: 0, height: 10, data: new Uint8Array(0) }],
    ['a negative height', { width: 10, height: -1, data: new Uint8Array(400) }],
    ['a width that is not a number', { width: Number.NaN, height: 10, data: new Uint8Array(400) }],
    ['missing data', { width: 10, height: 10, data: null }],
    ['too few bytes', { width: 10, height: 10, data: new Uint8Array(399) }],
    ['a fractional width', { width: 10.5, height: 10, data: new Uint8Array(1000) }],
  ])('gives nothing for %s', (_label, pixels) => {
    expect(decodeQr(pixels)).toBeNull();
  });
});

describe('decodeQr on our own symbols', slow, () => {
  // One test a version: each stays short on a loaded machine, and the worker answers the runner
  // between them.
  it.each(Array.from({ length: 40 }, (_, i) => i + 1))('reads a symbol of version %i at every level', (version) => {
    ecLevels.forEach((level, levelIndex) => {
      const mode = (['numeric', 'alphanumeric', 'byte'] as const)[(version + levelIndex) % 3];
      const text = sampleText(mode, capacity(mode, levelIndex, version), version * 4 + levelIndex);
      const symbol = encodeQr(text, level);
      // Two pixels per module reads one pixel per module; three and four read nine.
      const scale = 2 + ((version + levelIndex) % 3);
      expect(decodeQr(gridPixels(symbol, scale)), `version ${version} ${level}`).toEqual({ text, ecLevel: level, version });
    });
  });

  // Version 3 at H: two blocks of 35 codewords, 22 of them error correction (11 correctable).
  const symbol = encodeQr(sampleText('byte', capacity('byte', 3, 3), 33), 'H');
  const damage = (perBlock: [number, number]) =>
    withModules(symbol, (modules) => {
      const order = moduleOrder(3);
      perBlock.forEach((count, block) => {
        for (let c = 0; c < count; c++) {
          // Codeword c of a block, interleaved: data positions 0..12, then error correction.
          const stream = c < 13 ? c * 2 + block : 26 + (c - 13) * 2 + block;
          for (let bit = 0; bit < 8; bit++) modules[order[stream * 8 + bit]] = !modules[order[stream * 8 + bit]];
        }
      });
    });

  it('corrects up to half the error-correction codewords in every block', () => {
    expect(symbol.version).toBe(3);
    expect(decodeQr(gridPixels(damage([11, 11]), 4))?.text).toBe(decodeQr(gridPixels(symbol, 4))?.text);
  });

  it.each<[string, [number, number]]>([
    ['the first', [12, 0]],
    ['the second', [3, 12]],
  ])('gives nothing when %s block has one error too many', (_label, perBlock) => {
    expect(decodeQr(gridPixels(damage(perBlock), 4))).toBeNull();
  });

  it('reads a symbol whose version areas fail their checks when the size gives the version', () => {
    const text = sampleText('alphanumeric', 300, 9);
    const original = encodeQr(text, 'M');
    expect(original.version).toBeGreaterThanOrEqual(7);
    const broken = withModules(original, (modules) => {
      versionPositions(original.size).slice(0, 5).forEach(([[x1, y1], [x2, y2]]) => {
        modules[y1 * original.size + x1] = !modules[y1 * original.size + x1];
        modules[y2 * original.size + x2] = !modules[y2 * original.size + x2];
      });
    });
    expect(decodeQr(gridPixels(broken, 3))).toEqual({ text, ecLevel: 'M', version: original.version });
  });
});

describe('decodeQr on qrencode symbols', slow, () => {
  const texts: Record<number, [string, EcLevel]> = {
    1: ['Tavrin', 'H'],
    7: [`https://example.com/${'v7/'.repeat(20)}中文`, 'M'],
    40: [sampleText('byte', 1200, 40), 'L'],
  };
  const source = (version: number) => {
    const path = tmp.file(`qrencode-${version}.png`);
    qrencodePng(path, texts[version][0], texts[version][1], version, version === 40 ? 3 : 6);
    return path;
  };

  it.each<[number, string, string[]]>([
    [1, 'as made', []],
    [7, 'as made', []],
    [40, 'as made', []],
    [1, 'turned 90°', ['-rotate', '90']],
    [7, 'turned 180°', ['-rotate', '180']],
    [40, 'turned 270°', ['-rotate', '270']],
    [1, 'mirrored', ['-flop']],
    [7, 'mirrored and turned 90°', ['-flip', '-rotate', '90']],
    [40, 'mirrored', ['-flop']],
    [1, 'scaled up by 2.7', ['-resize', '270%']],
    [7, 'scaled down by 0.6', ['-resize', '60%']],
    [40, 'scaled up by 1.5', ['-resize', '150%']],
    [7, 'turned 17°', ['-background', 'white', '-rotate', '17']],
  ])('version %i %s', (version, _label, options) => {
    const input = source(version);
    const output = tmp.file(`changed-${version}-${options.join('')}.png`);
    magick(input, options, output);
    expect(decodeQr(readRgba(output))).toEqual({ text: texts[version][0], ecLevel: texts[version][1], version });
  });

  // Each corner moved towards or away from the centre by `amount` of the side.
  const perspective = (version: number, amount: number) => {
    const input = source(version);
    const { width: w, height: h } = readRgba(input);
    const d = Math.round(w * amount);
    const output = tmp.file(`perspective-${version}-${amount}.png`);
    const mapping = [0, 0, d, d, w, 0, w - d, 0, w, h, w, h, 0, h, 0, h - d].join(',');
    magick(input, ['-virtual-pixel', 'white', '-distort', 'Perspective', mapping], output);
    return readRgba(output);
  };

  it.each([
    [1, 0.05],
    [7, 0.03],
    [7, 0.05],
  ])('version %i with mild perspective (corners moved by %f of the side)', (version, amount) => {
    expect(decodeQr(perspective(version, amount))?.text).toBe(texts[version][0]);
  });

  it.fails('version 7 with strong perspective', () => {
    expect(decodeQr(perspective(7, 0.25))?.text).toBe(texts[7][0]);
  });

  // The finders are chosen by the shape of their triangle alone; in the dense data of a large
  // version, finder-like spots form near-perfect small triangles that win once perspective
  // bends the real one.
  it.fails('version 40 with even slight perspective', () => {
    expect(decodeQr(perspective(40, 0.01))?.text).toBe(texts[40][0]);
  });

  it('reads bytes that are not UTF-8 with replacement characters', () => {
    const path = tmp.file('latin1.png');
    qrencodePng(path, Buffer.from([0x63, 0x61, 0x66, 0xe9, 0x21]), 'M', 1, 6);
    expect(decodeQr(readRgba(path))?.text).toBe('caf\uFFFD!');
  });

  it('reads a symbol on a photo-like background', () => {
    const code = source(7);
    const background = tmp.file('background.png');
    const photo = tmp.file('photo.png');
    magick(`plasma:grey40-grey90`, ['-resize', '900x700!', '-colorspace', 'gray'], background, ['-seed', '3']);
    magick(background, ['(', code, '-background', 'none', '-rotate', '12', ')', '-gravity', 'center', '-compose', 'multiply', '-composite', '-attenuate', '0.5', '+noise', 'Gaussian', '-blur', '0x0.8'], photo, ['-seed', '5']);
    expect(decodeQr(readRgba(photo))?.text).toBe(texts[7][0]);
  });
});

describe('decodeQr on ECI symbols from segno', slow, () => {
  /** The first four data bits: the mode indicator of the first segment. */
  const firstMode = (symbol: SegnoSymbol) => {
    const modules = Uint8Array.from(symbol.modules, (dark) => (dark ? 1 : 0));
    applyMask(modules, symbol.version, symbol.mask);
    const order = moduleOrder(symbol.version);
    return (modules[order[0]] << 3) | (modules[order[1]] << 2) | (modules[order[2]] << 1) | modules[order[3]];
  };

  it('reads text behind a UTF-8 designator', () => {
    const [symbol] = segnoSymbols([{ data: 'Grüße, 世界', error: 'M', eci: 'utf-8' }]);
    expect(firstMode(symbol)).toBe(7);
    expect(decodeQr(gridPixels(symbol, 4))).toEqual({ text: 'Grüße, 世界', ecLevel: 'M', version: symbol.version });
  });

  it('gives nothing for another character set', () => {
    const [symbol] = segnoSymbols([{ data: 'Привет', error: 'M', eci: 'iso-8859-5' }]);
    expect(firstMode(symbol)).toBe(7);
    expect(decodeQr(gridPixels(symbol, 4))).toBeNull();
  });
});

describe('decodeQr on images without a symbol', slow, () => {
  const blank = (width: number, height: number, value: number) => ({ width, height, data: new Uint8Array(width * height * 4).fill(value) });

  it.each<[string, () => Parameters<typeof decodeQr>[0]]>([
    ['all white', () => blank(300, 200, 255)],
    ['all black', () => blank(300, 200, 0)],
    [
      'a single finder-like square',
      () => {
        const finder = { size: 7, modules: Array.from({ length: 49 }, (_, i) => Math.max(Math.abs((i % 7) - 3), Math.abs(Math.floor(i / 7) - 3)) !== 2) };
        return gridPixels(finder, 10);
      },
    ],
    [
      'a noisy photo-like picture',
      () => {
        const path = tmp.file('noise.png');
        magick('plasma:grey30-grey95', ['-resize', '800x600!', '-attenuate', '0.5', '+noise', 'Gaussian'], path, ['-seed', '5']);
        return readRgba(path);
      },
    ],
  ])('%s gives nothing', (_label, pixels) => {
    expect(decodeQr(pixels())).toBeNull();
  });
});
