import type { FeatureModule } from '../../tools/features';
import { aiTexts } from './aiTexts';

/** The AI assistant: for now the renderer of its answers and their texts. */
export const aiFeature: FeatureModule<typeof aiTexts> = {
  name: 'ai',
  texts: aiTexts,
};
