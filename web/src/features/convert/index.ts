import type { FeatureModule } from '../../tools/features';
import { ConvertPanel } from './ConvertPanel';
import { convertTexts } from './convertTexts';
import { Gif2Mp4Panel } from './Gif2Mp4Panel';

/** The tools that convert files on the conversion service: any format it offers, and GIF to MP4. */
export const convertFeature: FeatureModule<typeof convertTexts> = {
  name: 'convert',
  texts: convertTexts,
  panels: { convert: ConvertPanel, gif2mp4: Gif2Mp4Panel },
};

/** The conversion client, for the ring's file mode (handed over by app/). */
export { fetchFormats, runConversion, targetsFor } from './convertClient';
