import type { FeatureModule } from '../../tools/features';
import { lazyComponent } from '../../tools/panels';
import { aiTexts } from './aiTexts';

declare const __TAVRIN_TEST_BUILD__: boolean;

/** Offers the agent loop to the end-to-end tests; its script loads beside the first screen. */
function offerAgentToTests(): void {
  import('./agentProbe').then(
    (probe) => probe.offerAgentToTests(),
    (error: unknown) => console.error('[agent probe]', error),
  );
}

/**
 * The AI assistant: its chat screen, the renderer of its answers, its agent loop and their
 * texts. The screen and everything behind it load when the screen is first opened.
 */
export const aiFeature: FeatureModule<typeof aiTexts> = {
  name: 'ai',
  texts: aiTexts,
  screens: { agent: { Screen: lazyComponent(() => import('./chat/AgentScreen').then((m) => m.AgentScreen)) } },
  // Only pages built for the stand-in service offer the tests a way into the agent loop.
  ...(__TAVRIN_TEST_BUILD__ ? { startWithMainWindow: offerAgentToTests } : {}),
};
