import { ocrImage, type OcrResult } from '../../host/commands';
import { translate } from '../../i18n';
import { loadImage, makeCanvas } from './canvas';
import { ocrSize } from './imageRules';

export type { OcrResult } from '../../host/commands';

/** A failure raised by the panel itself, whose message is already the user's text. */
export class OcrPanelFailure extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'OcrPanelFailure';
  }
}

/**
 * Sends the image at `url` for recognition: drawn at most 4000 px on its longer side over white
 * (transparency becomes white), as a PNG whose Base64 goes to `ocr_image`; `language` null
 * leaves the choice to the user's languages.
 */
export async function recognizeImage(url: string, language: string | null): Promise<OcrResult> {
  const image = await loadImage(url);
  const { width, height } = ocrSize(image.naturalWidth, image.naturalHeight);
  const drawn = makeCanvas(width, height);
  if (!drawn) throw new OcrPanelFailure(translate('panel.ocr.err.canvas'));
  drawn.context.fillStyle = '#ffffff';
  drawn.context.fillRect(0, 0, width, height);
  drawn.context.drawImage(image, 0, 0, width, height);
  const dataUrl = drawn.canvas.toDataURL('image/png');
  const pngBase64 = dataUrl.slice(dataUrl.indexOf(',') + 1);
  return ocrImage({ pngBase64, language });
}

/** The notice text of a failure: a backend failure is its text, a page error "Error: " and its message. */
export function ocrFailureText(error: unknown): string {
  if (error instanceof OcrPanelFailure) return error.message;
  if (error instanceof Error) return `Error: ${error.message}`;
  return String(error);
}
