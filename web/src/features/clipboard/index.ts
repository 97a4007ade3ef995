import type { FeatureModule } from '../../tools/features';
import { classifyText } from './classify';
import { ClipboardPanel } from './ClipboardPanel';
import { ClipboardScreen } from './ClipboardScreen';
import { clipboardTexts } from './clipboardTexts';
import { copyRecordText } from './copyRecordText';
import { exportRecords } from './exportRecords';
import { kindLabel } from './labels';
import { RecordView } from './RecordView';
import { useClipboardHistory } from './useClipboardHistory';

/**
 * The clipboard history in the pages: the main window's screen and record view with their
 * subscription, copy-back and export, and the compact panel of the `clipboard` tool.
 */
export const clipboardFeature: FeatureModule<typeof clipboardTexts> = {
  name: 'clipboard',
  texts: clipboardTexts,
  panels: { clipboard: ClipboardPanel },
  screens: {
    clipboard: {
      useHistory: useClipboardHistory,
      Screen: ClipboardScreen,
      RecordView,
      copyRecordText,
      exportRecords,
      kindLabelOf: (text) => kindLabel(classifyText(text)),
    },
  },
};
