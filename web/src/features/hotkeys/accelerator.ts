import { translate } from '../../i18n';

// The shortcut as the panels send it: the modifiers in the order first typed, then one main key,
// joined with "+" and no blanks. "Win" is the Super key on this desktop.

export type AcceleratorCheck = { ok: true; accelerator: string } | { ok: false; error: string };

type Modifier = 'Ctrl' | 'Shift' | 'Alt' | 'Win';

const modifierAliases: ReadonlyMap<string, Modifier> = new Map([
  ['ctrl', 'Ctrl'],
  ['control', 'Ctrl'],
  ['cmd', 'Ctrl'],
  ['command', 'Ctrl'],
  ['commandorcontrol', 'Ctrl'],
  ['shift', 'Shift'],
  ['alt', 'Alt'],
  ['option', 'Alt'],
  ['win', 'Win'],
  ['super', 'Win'],
  ['meta', 'Win'],
]);

const namedKeys: ReadonlyMap<string, string> = new Map([
  ['space', 'Space'],
  ['tab', 'Tab'],
  ['enter', 'Enter'],
  ['esc', 'Esc'],
  ['escape', 'Esc'],
  ['backspace', 'Backspace'],
  ['delete', 'Delete'],
  ['insert', 'Insert'],
  ['home', 'Home'],
  ['end', 'End'],
  ['pageup', 'PageUp'],
  ['pagedown', 'PageDown'],
  ['up', 'Up'],
  ['down', 'Down'],
  ['left', 'Left'],
  ['right', 'Right'],
]);

const punctuationKeys = new Set(['-', '=', '[', ']', ';', "'", ',', '.', '/', '\\']);

/** The main key as written in an accelerator, or null when the part names no key. */
function mainKeyOf(part: string): string | null {
  if (/^[A-Za-z0-9]$/.test(part)) return part.toUpperCase();
  const fn = /^[fF]([1-9]|1[0-2])$/.exec(part);
  if (fn) return `F${fn[1]}`;
  const named = namedKeys.get(part.toLowerCase());
  if (named) return named;
  if (part === '`') return 'Backquote';
  return punctuationKeys.has(part) ? part : null;
}

/** Checks and normalises a typed shortcut; a refusal carries its message in the current language. */
export function normalizeAccelerator(text: string): AcceleratorCheck {
  const parts = text
    .split('+')
    .map((part) => part.trim())
    .filter((part) => part !== '');
  if (parts.length === 0) return { ok: false, error: translate('panel.hotkey.err.accelEmpty') };
  const modifiers: Modifier[] = [];
  let mainKey: string | null = null;
  for (const part of parts) {
    const modifier = modifierAliases.get(part.toLowerCase());
    if (modifier) {
      if (!modifiers.includes(modifier)) modifiers.push(modifier);
      continue;
    }
    if (mainKey !== null) return { ok: false, error: translate('panel.hotkey.err.twoKeys') };
    mainKey = mainKeyOf(part);
    if (mainKey === null) return { ok: false, error: translate('panel.hotkey.err.unknownKey', { part }) };
  }
  if (mainKey === null) return { ok: false, error: translate('panel.hotkey.err.noKey') };
  if (modifiers.length === 0) return { ok: false, error: translate('panel.hotkey.err.noMod') };
  return { ok: true, accelerator: [...modifiers, mainKey].join('+') };
}
