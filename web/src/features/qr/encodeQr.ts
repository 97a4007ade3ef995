// QR Code Model 2 encoder: one segment in numeric, alphanumeric or byte mode, the smallest
// version that holds it at the asked level, and the mask with the lowest penalty.

import { rsRemainder } from './gf256';
import { applyMask, drawFormat, formatCode, formatPositions, functionLayout, maskPlanes, moduleOrder, versionCode, versionPositions } from './qrLayout';
import { packedPenaltyParts, penaltyTotal } from './penalty';
import {
  alphanumericChars,
  blockCount,
  countFieldWidth,
  dataCodewords,
  ecCodewords,
  ecLevelFormatBits,
  ecLevels,
  modeIndicator,
  symbolSize,
  totalCodewords,
  type EcLevel,
  type QrMode,
} from './qrTables';
import { QrEncodeError } from './qrTexts';

export interface QrSymbol {
  /** Modules per side: 4 × version + 17. */
  size: number;
  /** size × size flags, row-major (column x, row y at y × size + x), true = dark. */
  modules: boolean[];
  version: number;
  ecLevel: EcLevel;
  mask: number;
}

const numericText = /^[0-9]+$/;

export function chooseMode(text: string): QrMode {
  if (numericText.test(text)) return 'numeric';
  for (let i = 0; i < text.length; i++) {
    if (alphanumericChars.indexOf(text[i]) < 0) return 'byte';
  }
  return 'alphanumeric';
}

/** Writes fields most significant bit first into a byte array. */
class BitWriter {
  readonly bytes: Uint8Array;
  length = 0;

  constructor(capacityBytes: number) {
    this.bytes = new Uint8Array(capacityBytes);
  }

  write(value: number, width: number): void {
    for (let bit = width - 1; bit >= 0; bit--) {
      if ((value >>> bit) & 1) this.bytes[this.length >> 3] |= 0x80 >> (this.length & 7);
      this.length++;
    }
  }
}

interface Segment {
  mode: QrMode;
  /** Characters for numeric and alphanumeric, bytes for byte mode. */
  count: number;
  dataBits: number;
  writeData(writer: BitWriter): void;
}

function makeSegment(text: string): Segment {
  const mode = chooseMode(text);
  if (mode === 'numeric') {
    const n = text.length;
    return {
      mode,
      count: n,
      dataBits: 10 * Math.floor(n / 3) + [0, 4, 7][n % 3],
      writeData(writer) {
        for (let i = 0; i < n; i += 3) {
          const group = text.slice(i, i + 3);
          writer.write(Number(group), [0, 4, 7, 10][group.length]);
        }
      },
    };
  }
  if (mode === 'alphanumeric') {
    const n = text.length;
    return {
      mode,
      count: n,
      dataBits: 11 * Math.floor(n / 2) + 6 * (n % 2),
      writeData(writer) {
        for (let i = 0; i + 1 < n; i += 2) {
          writer.write(alphanumericChars.indexOf(text[i]) * 45 + alphanumericChars.indexOf(text[i + 1]), 11);
        }
        if (n % 2) writer.write(alphanumericChars.indexOf(text[n - 1]), 6);
      },
    };
  }
  // TextEncoder writes an unpaired surrogate as U+FFFD.
  const bytes = new TextEncoder().encode(text);
  return {
    mode,
    count: bytes.length,
    dataBits: 8 * bytes.length,
    writeData(writer) {
      for (let i = 0; i < bytes.length; i++) writer.write(bytes[i], 8);
    },
  };
}

function segmentBits(segment: Segment, version: number): number {
  return 4 + countFieldWidth(segment.mode, version) + segment.dataBits;
}

/** The data codewords: segment, terminator, bit padding and pad bytes. */
function dataCodewordBytes(segment: Segment, version: number, capacity: number): Uint8Array {
  const writer = new BitWriter(capacity);
  writer.write(modeIndicator[segment.mode], 4);
  writer.write(segment.count, countFieldWidth(segment.mode, version));
  segment.writeData(writer);
  const capacityBits = capacity * 8;
  writer.write(0, Math.min(4, capacityBits - writer.length));
  writer.write(0, (8 - (writer.length & 7)) & 7);
  for (let i = writer.length >> 3, pad = 0xec; i < capacity; i++, pad ^= 0xec ^ 0x11) writer.bytes[i] = pad;
  return writer.bytes;
}

/** Data codewords cut into blocks, each followed by its error correction, then interleaved. */
function interleavedCodewords(data: Uint8Array, level: number, version: number): Uint8Array {
  const blocks = blockCount(level, version);
  const ecLength = ecCodewords(level, version);
  const total = totalCodewords(version);
  const shortLength = Math.floor(total / blocks);
  const longBlocks = total % blocks;
  const dataBlocks: Uint8Array[] = [];
  const ecBlocks: Uint8Array[] = [];
  let offset = 0;
  for (let b = 0; b < blocks; b++) {
    const dataLength = shortLength - ecLength + (b >= blocks - longBlocks ? 1 : 0);
    const block = data.subarray(offset, offset + dataLength);
    offset += dataLength;
    dataBlocks.push(block);
    ecBlocks.push(rsRemainder(block, ecLength));
  }
  const result = new Uint8Array(total);
  let k = 0;
  const longestData = shortLength - ecLength + (longBlocks > 0 ? 1 : 0);
  for (let i = 0; i < longestData; i++) {
    for (let b = 0; b < blocks; b++) if (i < dataBlocks[b].length) result[k++] = dataBlocks[b][i];
  }
  for (let i = 0; i < ecLength; i++) {
    for (let b = 0; b < blocks; b++) result[k++] = ecBlocks[b][i];
  }
  return result;
}

/**
 * The mask with the lowest penalty (the lower number on a tie). Each trial is the grid with that
 * mask applied and its format code drawn; all eight are scored together, packed bitwise.
 */
function chooseMask(modules: Uint8Array, version: number, levelBits: number): number {
  const size = symbolSize(version);
  const planes = maskPlanes(version);
  const packed = new Uint8Array(modules.length);
  for (let i = 0; i < packed.length; i++) packed[i] = (modules[i] ? 0xff : 0) ^ planes[i];
  const formats = [0, 1, 2, 3, 4, 5, 6, 7].map((mask) => formatCode(levelBits, mask));
  formatPositions(size).forEach(([x, y], i) => {
    let byte = 0;
    for (let mask = 0; mask < 8; mask++) byte |= ((formats[mask] >> (i % 15)) & 1) << mask;
    packed[y * size + x] = byte;
  });
  packed[(size - 8) * size + 8] = 0xff;

  const penalties = packedPenaltyParts(packed, size).map(penaltyTotal);
  let best = 0;
  for (let mask = 1; mask < 8; mask++) if (penalties[mask] < penalties[best]) best = mask;
  return best;
}

/** Encodes `text` at `level` (L, M, Q or H); fails with a QrEncodeError. */
export function encodeQr(text: string, level: string = 'M'): QrSymbol {
  const levelIndex = ecLevels.indexOf(level as EcLevel);
  if (levelIndex < 0) throw new QrEncodeError('panel.qrcode.err.ecLevel');
  const segment = makeSegment(text);

  let version = 1;
  while (version <= 40 && segmentBits(segment, version) > dataCodewords(levelIndex, version) * 8) version++;
  if (version > 40) throw new QrEncodeError('panel.qrcode.err.tooLong');

  const data = dataCodewordBytes(segment, version, dataCodewords(levelIndex, version));
  const codewords = interleavedCodewords(data, levelIndex, version);

  const layout = functionLayout(version);
  const size = layout.size;
  const modules = layout.modules.slice();
  const order = moduleOrder(version);
  const bitCount = Math.min(order.length, codewords.length * 8);
  for (let i = 0; i < bitCount; i++) {
    modules[order[i]] = (codewords[i >> 3] >> (7 - (i & 7))) & 1;
  }

  if (version >= 7) {
    const code = versionCode(version);
    const positions = versionPositions(size);
    for (let i = 0; i < 18; i++) {
      const bit = (code >> i) & 1;
      const [[x1, y1], [x2, y2]] = positions[i];
      modules[y1 * size + x1] = bit;
      modules[y2 * size + x2] = bit;
    }
  }

  const levelBits = ecLevelFormatBits[levelIndex];
  const bestMask = chooseMask(modules, version, levelBits);
  applyMask(modules, version, bestMask);
  drawFormat(modules, size, formatCode(levelBits, bestMask));

  const flags: boolean[] = new Array<boolean>(modules.length);
  for (let i = 0; i < modules.length; i++) flags[i] = modules[i] === 1;
  return {
    size,
    modules: flags,
    version,
    ecLevel: ecLevels[levelIndex],
    mask: bestMask,
  };
}
