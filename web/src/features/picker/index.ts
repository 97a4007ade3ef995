import type { FeatureModule } from '../../tools/features';
import { pickerTexts } from './pickerTexts';

/** The screen colour picker: its panel, which drives the native picker and keeps a short history. */
export const pickerFeature: FeatureModule<typeof pickerTexts> = {
  name: 'picker',
  texts: pickerTexts,
  panels: {
    'color-picker': () => import('./ColorPickerPanel').then((m) => m.ColorPickerPanel),
  },
};
