import type { FeatureModule } from '../../tools/features';
import { convertTexts } from './convertTexts';

/** The tools that convert files on the conversion service: any format it offers, and GIF to MP4. */
export const convertFeature: FeatureModule<typeof convertTexts> = {
  name: 'convert',
  texts: convertTexts,
  panels: {
    convert: () => import('./ConvertPanel').then((m) => m.ConvertPanel),
    gif2mp4: () => import('./Gif2Mp4Panel').then((m) => m.Gif2Mp4Panel),
  },
};

/** Loads the conversion client, for the ring's file mode (handed over by app/). */
export const loadConversionClient = () => import('./convertClient');
