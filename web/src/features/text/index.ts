import type { FeatureModule } from '../../tools/features';
import { textTexts } from './textTexts';

/** The text tools that work inside the page: dedupe, case, word count, trim and replace. */
export const textFeature: FeatureModule<typeof textTexts> = {
  name: 'text',
  texts: textTexts,
  panels: {
    dedupe: () => import('./DedupePanel').then((m) => m.DedupePanel),
    case: () => import('./CasePanel').then((m) => m.CasePanel),
    'word-count': () => import('./WordCountPanel').then((m) => m.WordCountPanel),
    trim: () => import('./TrimPanel').then((m) => m.TrimPanel),
    replace: () => import('./ReplacePanel').then((m) => m.ReplacePanel),
  },
};
