import type { FeatureModule } from '../../tools/features';
import { HotkeyPanel } from './HotkeyPanel';
import { hotkeysTexts } from './hotkeysTexts';
import { QuickLaunchPanel } from './QuickLaunchPanel';

/** The panels that manage the global hotkeys: any tool's shortcut, and the quick-launch one. */
export const hotkeysFeature: FeatureModule<typeof hotkeysTexts> = {
  name: 'hotkeys',
  texts: hotkeysTexts,
  panels: { hotkey: HotkeyPanel, 'quick-launch': QuickLaunchPanel },
};
