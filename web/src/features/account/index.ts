import { loadMe, watchAuthCallback } from '../../services';
import type { FeatureModule } from '../../tools/features';
import { lazyComponent } from '../../tools/panels';
import { accountTexts } from './accountTexts';

/** The account with the online service: its screen, loaded when first opened, and the sign-in watch of the main window. */
export const accountFeature: FeatureModule<typeof accountTexts> = {
  name: 'account',
  texts: accountTexts,
  screens: { account: { Screen: lazyComponent(() => import('./AccountScreen').then((m) => m.AccountScreen)) } },
  startWithMainWindow: () => {
    watchAuthCallback();
    // The account screen shows a failure when it opens; here nothing waits for the answer.
    loadMe().catch(() => undefined);
  },
};
