import { accountFeature } from '../features/account';
import { aiFeature } from '../features/ai';
import { clipboardFeature } from '../features/clipboard';
import { convertFeature } from '../features/convert';
import { encodingFeature } from '../features/encoding';
import { filesFeature } from '../features/files';
import { hotkeysFeature } from '../features/hotkeys';
import { imageFeature } from '../features/image';
import { pickerFeature } from '../features/picker';
import { qrFeature } from '../features/qr';
import { renameFeature } from '../features/rename';
import { textFeature } from '../features/text';
import { utilityFeature } from '../features/utility';

/** The one list of the features: their string tables, panels and screens join from here. */
export const featureModules = [
  clipboardFeature,
  textFeature,
  hotkeysFeature,
  encodingFeature,
  utilityFeature,
  accountFeature,
  qrFeature,
  renameFeature,
  aiFeature,
  filesFeature,
  imageFeature,
  convertFeature,
  pickerFeature,
] as const;
