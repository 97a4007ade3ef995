import { accountFeature } from '../features/account';
import { clipboardFeature } from '../features/clipboard';
import { qrFeature } from '../features/qr';

/** The one list of the features: their string tables, panels and screens join from here. */
export const featureModules = [clipboardFeature, accountFeature, qrFeature] as const;
