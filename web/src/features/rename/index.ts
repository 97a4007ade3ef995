import type { FeatureModule } from '../../tools/features';
import { FileHashPanel } from './FileHashPanel';
import { RenamePanel } from './RenamePanel';
import { renameTexts } from './renameTexts';

/** Batch rename through the backend, and file checksums computed in the page. */
export const renameFeature: FeatureModule<typeof renameTexts> = {
  name: 'rename',
  texts: renameTexts,
  panels: { rename: RenamePanel, 'file-hash': FileHashPanel },
};
