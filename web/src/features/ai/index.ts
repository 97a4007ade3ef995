import type { FeatureModule } from '../../tools/features';
import { isTestBuild, offerAgentToTests } from './agentProbe';
import { aiTexts } from './aiTexts';

/** The AI assistant: the renderer of its answers, its agent loop and their texts. */
export const aiFeature: FeatureModule<typeof aiTexts> = {
  name: 'ai',
  texts: aiTexts,
  ...(isTestBuild ? { startWithMainWindow: offerAgentToTests } : {}),
};
