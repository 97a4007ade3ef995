import type { FeatureModule } from '../../tools/features';
import { qrTexts } from './qrTexts';

/** The QR code tool: its encoder, its reader and their texts. */
export const qrFeature: FeatureModule<typeof qrTexts> = {
  name: 'qr',
  texts: qrTexts,
};
