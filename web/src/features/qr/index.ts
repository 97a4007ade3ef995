import type { FeatureModule } from '../../tools/features';
import { qrTexts } from './qrTexts';

/** The QR code tool: its panel, which makes codes with our encoder and reads them with our reader. */
export const qrFeature: FeatureModule<typeof qrTexts> = {
  name: 'qr',
  texts: qrTexts,
  panels: {
    qrcode: () => import('./QrPanel').then((m) => m.QrPanel),
  },
};

/** Loads the reader, for the ring's file mode (handed over by app/). */
export const loadQrReader = () => import('./decodeQr').then((m) => m.decodeQr);
