import type { FeatureModule } from '../../tools/features';
import { ImageCompressPanel } from './ImageCompressPanel';
import { ImageResizePanel } from './ImageResizePanel';
import { imageTexts } from './imageTexts';
import { OcrPanel } from './OcrPanel';

/** The image tools: compression and resizing in the page, text recognition by the backend. */
export const imageFeature: FeatureModule<typeof imageTexts> = {
  name: 'image',
  texts: imageTexts,
  panels: { 'image-compress': ImageCompressPanel, 'image-resize': ImageResizePanel, ocr: OcrPanel },
};
