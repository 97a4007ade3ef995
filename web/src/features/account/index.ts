import type { FeatureModule } from '../../tools/features';
import { loadMe, watchAuthCallback } from './session';

const accountTexts = {} as const;

/** The sign-in to the online service; for now only its start with the main window. */
export const accountFeature: FeatureModule<typeof accountTexts> = {
  name: 'account',
  texts: accountTexts,
  startWithMainWindow: () => {
    watchAuthCallback();
    loadMe().catch(() => undefined);
  },
};
