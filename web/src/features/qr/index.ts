import type { FeatureModule } from '../../tools/features';
import { QrPanel } from './QrPanel';
import { qrTexts } from './qrTexts';

/** The QR code tool: its panel, which makes codes with our encoder and reads them with our reader. */
export const qrFeature: FeatureModule<typeof qrTexts> = {
  name: 'qr',
  texts: qrTexts,
  panels: { qrcode: QrPanel },
};

/** The reader, for the ring's file mode (handed over by app/). */
export { decodeQr } from './decodeQr';
