import type { FeatureModule } from '../../tools/features';
import { hotkeysTexts } from './hotkeysTexts';

/** The panels that manage the global hotkeys: any tool's shortcut, and the quick-launch one. */
export const hotkeysFeature: FeatureModule<typeof hotkeysTexts> = {
  name: 'hotkeys',
  texts: hotkeysTexts,
  panels: {
    hotkey: () => import('./HotkeyPanel').then((m) => m.HotkeyPanel),
    'quick-launch': () => import('./QuickLaunchPanel').then((m) => m.QuickLaunchPanel),
  },
};
