import type { FeatureModule } from '../../tools/features';
import { renameTexts } from './renameTexts';

/** Batch rename through the backend, and file checksums computed in the page. */
export const renameFeature: FeatureModule<typeof renameTexts> = {
  name: 'rename',
  texts: renameTexts,
  panels: {
    rename: () => import('./RenamePanel').then((m) => m.RenamePanel),
    'file-hash': () => import('./FileHashPanel').then((m) => m.FileHashPanel),
  },
};
