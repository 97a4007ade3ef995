import type { FeatureModule } from '../../tools/features';
import { filesTexts } from './filesTexts';

/** The file tools that run on this machine: archive extraction. */
export const filesFeature: FeatureModule<typeof filesTexts> = {
  name: 'files',
  texts: filesTexts,
  panels: {
    unzip: () => import('./UnzipPanel').then((m) => m.UnzipPanel),
  },
};
