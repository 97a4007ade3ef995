// Test support: a small software stand-in for the browser's 2D canvas and image decoding, enough
// for the QR panel: fills, scaled image drawing over what is there, pixel reads and PNG output.
// Images "decode" when they are PNGs of ./png.

import { vi } from 'vitest';
import { decodePng, encodePng, type RgbaImage } from './png';

interface Surface {
  width: number;
  height: number;
  data: Uint8ClampedArray;
}

/** A decoded image as the fake `createImageBitmap` gives it. */
export interface FakeBitmap extends RgbaImage {
  closed: boolean;
  close(): void;
}

function parseColour(style: string): [number, number, number] {
  const match = /^#([0-9a-f]{6})$/i.exec(style);
  if (!match) throw new Error(`the fake canvas takes #rrggbb colours, not ${style}`);
  const value = parseInt(match[1], 16);
  return [value >> 16, (value >> 8) & 255, value & 255];
}

class FakeContext2D {
  fillStyle = '#000000';

  constructor(
    readonly canvas: HTMLCanvasElement,
    private readonly surface: () => Surface,
  ) {}

  fillRect(x: number, y: number, width: number, height: number): void {
    const target = this.surface();
    const [r, g, b] = parseColour(this.fillStyle);
    for (let row = Math.max(0, y); row < Math.min(target.height, y + height); row++) {
      for (let column = Math.max(0, x); column < Math.min(target.width, x + width); column++) {
        target.data.set([r, g, b, 255], (row * target.width + column) * 4);
      }
    }
  }

  /** Nearest-neighbour scaling, drawn over what is there (source-over). */
  drawImage(image: FakeBitmap, dx: number, dy: number, dw: number, dh: number): void {
    const target = this.surface();
    for (let row = 0; row < dh; row++) {
      for (let column = 0; column < dw; column++) {
        const sx = Math.min(image.width - 1, Math.floor(((column + 0.5) * image.width) / dw));
        const sy = Math.min(image.height - 1, Math.floor(((row + 0.5) * image.height) / dh));
        const from = (sy * image.width + sx) * 4;
        const to = ((row + dy) * target.width + column + dx) * 4;
        const alpha = image.data[from + 3] / 255;
        for (let c = 0; c < 3; c++) target.data[to + c] = image.data[from + c] * alpha + target.data[to + c] * (1 - alpha);
        target.data[to + 3] = Math.max(target.data[to + 3], image.data[from + 3]);
      }
    }
  }

  getImageData(x: number, y: number, width: number, height: number): ImageData {
    const source = this.surface();
    const data = new Uint8ClampedArray(width * height * 4);
    for (let row = 0; row < height; row++) {
      const start = ((row + y) * source.width + x) * 4;
      data.set(source.data.subarray(start, start + width * 4), row * width * 4);
    }
    return { width, height, data, colorSpace: 'srgb' };
  }
}

export interface FakeCanvas {
  /** Canvases get no 2D context from now on, as in a page without canvas support. */
  withoutContext(): void;
  /** `toBlob` gives nothing from now on, as when the browser cannot encode the canvas. */
  withoutBlobs(): void;
  /** The next image decode waits until the returned function is called. */
  holdNextDecode(): () => void;
  /** How many image decodes have been asked for. */
  decodeCalls(): number;
  /** The pixels of a canvas as drawn so far. */
  pixelsOf(canvas: HTMLCanvasElement): RgbaImage;
  /** Width × height of every canvas a context was asked for, in order. */
  readonly contextSizes: string[];
  /** Every image decoded, with the type of the file it came from. */
  readonly decoded: { type: string; bitmap: FakeBitmap }[];
  restore(): void;
}

function blobBytes(blob: Blob): Promise<Uint8Array> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(new Uint8Array(reader.result as ArrayBuffer));
    reader.onerror = () => reject(reader.error ?? new Error('the blob could not be read'));
    reader.readAsArrayBuffer(blob);
  });
}

/** Installs the fake canvas, `createImageBitmap` and `Blob.arrayBuffer` until `restore`. */
export function installFakeCanvas(): FakeCanvas {
  const surfaces = new WeakMap<HTMLCanvasElement, Surface>();
  let contexts = true;
  let blobs = true;
  const contextSizes: string[] = [];
  const decoded: { type: string; bitmap: FakeBitmap }[] = [];
  let hold: Promise<void> | null = null;
  let calls = 0;

  // Like a real canvas, a change of size starts a fresh transparent surface.
  const surfaceOf = (canvas: HTMLCanvasElement): Surface => {
    let surface = surfaces.get(canvas);
    if (!surface || surface.width !== canvas.width || surface.height !== canvas.height) {
      surface = { width: canvas.width, height: canvas.height, data: new Uint8ClampedArray(canvas.width * canvas.height * 4) };
      surfaces.set(canvas, surface);
    }
    return surface;
  };

  const getContext = vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(function (this: HTMLCanvasElement) {
    if (!contexts) return null;
    contextSizes.push(`${this.width}x${this.height}`);
    return new FakeContext2D(this, () => surfaceOf(this)) as unknown as CanvasRenderingContext2D;
  } as typeof HTMLCanvasElement.prototype.getContext);

  const toBlob = vi.spyOn(HTMLCanvasElement.prototype, 'toBlob').mockImplementation(function (
    this: HTMLCanvasElement,
    callback: BlobCallback,
    type?: string,
  ) {
    const surface = surfaceOf(this);
    const blob = blobs && type === 'image/png' ? new Blob([new Uint8Array(encodePng(surface.width, surface.height, new Uint8Array(surface.data.buffer)))], { type }) : null;
    setTimeout(() => callback(blob), 0);
  });

  const hadArrayBuffer = Object.prototype.hasOwnProperty.call(Blob.prototype, 'arrayBuffer');
  if (!hadArrayBuffer) {
    Object.defineProperty(Blob.prototype, 'arrayBuffer', {
      configurable: true,
      value(this: Blob) {
        return blobBytes(this).then((bytes) => bytes.buffer);
      },
    });
  }

  vi.stubGlobal('createImageBitmap', async (blob: Blob) => {
    calls += 1;
    const held = hold;
    hold = null;
    const image = decodePng(await blobBytes(blob));
    if (held) await held;
    if (!image) throw new DOMException('The source image could not be decoded.', 'InvalidStateError');
    const bitmap: FakeBitmap = {
      ...image,
      closed: false,
      close() {
        bitmap.closed = true;
      },
    };
    decoded.push({ type: blob.type, bitmap });
    return bitmap;
  });

  return {
    withoutContext: () => {
      contexts = false;
    },
    withoutBlobs: () => {
      blobs = false;
    },
    holdNextDecode: () => {
      let release: () => void = () => undefined;
      hold = new Promise((resolve) => (release = resolve));
      return release;
    },
    decodeCalls: () => calls,
    pixelsOf: (canvas) => {
      const { width, height, data } = surfaceOf(canvas);
      return { width, height, data: data.slice() };
    },
    contextSizes,
    decoded,
    restore: () => {
      getContext.mockRestore();
      toBlob.mockRestore();
      if (!hadArrayBuffer) Reflect.deleteProperty(Blob.prototype, 'arrayBuffer');
      vi.unstubAllGlobals();
    },
  };
}
