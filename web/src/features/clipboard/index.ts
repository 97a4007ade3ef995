import type { FeatureModule } from '../../tools/features';
import { lazyComponent } from '../../tools/panels';
import { classifyText } from './classify';
import { ClipboardScreen } from './ClipboardScreen';
import { clipboardTexts } from './clipboardTexts';
import { copyRecordText } from './copyRecordText';
import { exportRecords } from './exportRecords';
import { kindLabel } from './labels';
import { useClipboardHistory } from './useClipboardHistory';

/**
 * The clipboard history in the pages: the main window's screen and record view with their
 * subscription, copy-back and export, and the compact panel of the `clipboard` tool. The screen
 * is the main window's first, so it comes with the first bundle; the record view and the panel
 * load when first opened.
 */
export const clipboardFeature: FeatureModule<typeof clipboardTexts> = {
  name: 'clipboard',
  texts: clipboardTexts,
  panels: { clipboard: () => import('./ClipboardPanel').then((m) => m.ClipboardPanel) },
  screens: {
    clipboard: {
      useHistory: useClipboardHistory,
      Screen: ClipboardScreen,
      RecordView: lazyComponent(() => import('./RecordView').then((m) => m.RecordView)),
      copyRecordText,
      exportRecords,
      kindLabelOf: (text) => kindLabel(classifyText(text)),
    },
  },
};
