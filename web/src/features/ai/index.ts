import type { FeatureModule } from '../../tools/features';
import { isTestBuild, offerAgentToTests } from './agentProbe';
import { aiTexts } from './aiTexts';
import { AgentScreen } from './chat';

/** The AI assistant: its chat screen, the renderer of its answers, its agent loop and their texts. */
export const aiFeature: FeatureModule<typeof aiTexts> = {
  name: 'ai',
  texts: aiTexts,
  screens: { agent: { Screen: AgentScreen } },
  ...(isTestBuild ? { startWithMainWindow: offerAgentToTests } : {}),
};
