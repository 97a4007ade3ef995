import type { FeatureModule } from '../../tools/features';
import { CasePanel } from './CasePanel';
import { DedupePanel } from './DedupePanel';
import { ReplacePanel } from './ReplacePanel';
import { textTexts } from './textTexts';
import { TrimPanel } from './TrimPanel';
import { WordCountPanel } from './WordCountPanel';

/** The text tools that work inside the page: dedupe, case, word count, trim and replace. */
export const textFeature: FeatureModule<typeof textTexts> = {
  name: 'text',
  texts: textTexts,
  panels: {
    dedupe: DedupePanel,
    case: CasePanel,
    'word-count': WordCountPanel,
    trim: TrimPanel,
    replace: ReplacePanel,
  },
};
