import type { FeatureModule } from '../../tools/features';
import { imageTexts } from './imageTexts';

/** The image tools: compression and resizing in the page, text recognition by the backend. */
export const imageFeature: FeatureModule<typeof imageTexts> = {
  name: 'image',
  texts: imageTexts,
  panels: {
    'image-compress': () => import('./ImageCompressPanel').then((m) => m.ImageCompressPanel),
    'image-resize': () => import('./ImageResizePanel').then((m) => m.ImageResizePanel),
    ocr: () => import('./OcrPanel').then((m) => m.OcrPanel),
  },
};
