import { translate } from '../../../i18n';
import type { RingPixels } from './services';

// Decoding an image file and drawing it on a canvas, for the ring's image operations.

/** An image drawn on a canvas. */
export interface DrawnImage {
  width: number;
  height: number;
  /** The canvas's RGBA pixels. */
  pixels(): RingPixels;
  /** The canvas encoded in `type`; null when the encoder produced nothing. */
  encode(type: string, quality?: number): Promise<Blob | null>;
}

export interface Imaging {
  /**
   * Decodes the image file and draws it scaled so its longer side is at most `limit` (null: its
   * natural size), over white when `white` is set. Rejects with the ring's "cannot read" text
   * when the bytes are no image or the page gets no 2D context.
   */
  draw(file: Blob, limit: number | null, white: boolean): Promise<DrawnImage>;
}

export interface Size {
  width: number;
  height: number;
}

/** The drawn size: scaled down (never up) so the longer side is at most `limit`, at least 1 x 1. */
export function drawnSize(width: number, height: number, limit: number | null): Size {
  const longer = Math.max(width, height);
  const scale = limit === null || longer <= 0 ? 1 : Math.min(1, limit / longer);
  return { width: Math.max(1, Math.round(width * scale)), height: Math.max(1, Math.round(height * scale)) };
}

function cannotRead(): Error {
  return new Error(translate('shell.file.failed'));
}

function decodeImage(url: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => resolve(image);
    image.onerror = () => reject(cannotRead());
    image.src = url;
  });
}

/** The page's own canvas; the object address of the file is released once it is decoded. */
export const browserImaging: Imaging = {
  async draw(file, limit, white) {
    const url = URL.createObjectURL(file);
    let image: HTMLImageElement;
    try {
      image = await decodeImage(url);
    } finally {
      URL.revokeObjectURL(url);
    }
    const { width, height } = drawnSize(image.naturalWidth, image.naturalHeight, limit);
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d', { willReadFrequently: true });
    if (!context) throw cannotRead();
    if (white) {
      context.fillStyle = '#ffffff';
      context.fillRect(0, 0, width, height);
    }
    context.drawImage(image, 0, 0, width, height);
    return {
      width,
      height,
      pixels: () => context.getImageData(0, 0, width, height),
      encode: (type, quality) => new Promise((resolve) => canvas.toBlob(resolve, type, quality)),
    };
  },
};
