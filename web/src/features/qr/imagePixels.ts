// The pixels of an image file as the reader takes them: scaled down to the reading size, drawn
// over white so transparency reads as light.

import type { QrPixels } from './decodeQr';
import { readingSize } from './qrDrawing';

/**
 * Decodes the image and draws it on a fresh canvas; null when the page gets no 2D context.
 * Rejects with the browser's error when the bytes are no image it can decode.
 */
export async function imagePixels(file: Blob): Promise<QrPixels | null> {
  const image = await createImageBitmap(file);
  try {
    const { width, height } = readingSize(image.width, image.height);
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d', { willReadFrequently: true });
    if (!context) return null;
    context.fillStyle = '#ffffff';
    context.fillRect(0, 0, width, height);
    context.drawImage(image, 0, 0, width, height);
    return context.getImageData(0, 0, width, height);
  } finally {
    image.close();
  }
}
