import { beforeEach, describe, expect, it } from 'vitest';
import { setTranslationLang } from '../../i18n';
import { normalizeAccelerator } from './accelerator';
import { bindingBehavior, bindingToolName, hotkeyToolChoices } from './bindings';

beforeEach(() => setTranslationLang('en'));

describe('normalizeAccelerator', () => {
  it.each([
    ['ctrl + shift + d', 'Ctrl+Shift+D'],
    ['Cmd+Option+q', 'Ctrl+Alt+Q'],
    ['ctrl+ctrl+a', 'Ctrl+A'],
    ['shift+ctrl+esc', 'Shift+Ctrl+Esc'],
    ['Alt+f12', 'Alt+F12'],
    ['Ctrl+`', 'Ctrl+Backquote'],
    ['win+space', 'Win+Space'],
    ['Super+Meta+1', 'Win+1'],
    ['control+commandorcontrol+command+F1', 'Ctrl+F1'],
    ['ALT+PageDown', 'Alt+PageDown'],
    ['Ctrl+Escape', 'Ctrl+Esc'],
    ['Ctrl+/', 'Ctrl+/'],
    ['Ctrl+\\', 'Ctrl+\\'],
    ['Shift+Alt+Ctrl+Win+=', 'Shift+Alt+Ctrl+Win+='],
    ['  Ctrl  +  Shift  +  ;  ', 'Ctrl+Shift+;'],
  ])('accepts %j as %j', (typed, accelerator) => {
    expect(normalizeAccelerator(typed)).toEqual({ ok: true, accelerator });
  });

  it.each([
    ['', 'Type a hotkey first, e.g. Ctrl+Shift+D'],
    ['+', 'Type a hotkey first, e.g. Ctrl+Shift+D'],
    ['  + + ', 'Type a hotkey first, e.g. Ctrl+Shift+D'],
    ['Ctrl+Shift', 'Missing a main key, e.g. the D in Ctrl+Shift+D'],
    ['Ctrl++', 'Missing a main key, e.g. the D in Ctrl+Shift+D'],
    ['D', 'Add at least one modifier (Ctrl / Shift / Alt / Win)'],
    ['F5', 'Add at least one modifier (Ctrl / Shift / Alt / Win)'],
    ['Ctrl+A+B', 'A hotkey can only have one main key'],
    ['Ctrl+A+Nope', 'A hotkey can only have one main key'],
    ['Ctrl+F13', 'Unrecognized key “F13”'],
    ['Ctrl+AB', 'Unrecognized key “AB”'],
    ['Ctrl+ F0 ', 'Unrecognized key “F0”'],
    ['Ctrl+constructor', 'Unrecognized key “constructor”'],
    ['Ctrl+é', 'Unrecognized key “é”'],
  ])('refuses %j', (typed, error) => {
    expect(normalizeAccelerator(typed)).toEqual({ ok: false, error });
  });

  it('words its refusals in the current language', () => {
    setTranslationLang('zh');
    expect(normalizeAccelerator('Ctrl+F13')).toEqual({ ok: false, error: '看不懂的键「F13」' });
  });
});

describe('binding labels', () => {
  it('names a tool by the registry, or says it is gone', () => {
    expect(bindingToolName('base64')).toBe('Base64 Codec');
    expect(bindingToolName('old-tool')).toBe('old-tool (no longer in the toolbox)');
    setTranslationLang('zh');
    expect(bindingToolName('quick-launch')).toBe('快捷唤起');
  });

  it('tells the clipboard tools from the ones that wake the main window', () => {
    expect(['dedupe', 'trim', 'json', 'base64', 'url', 'password', 'case', 'quick-launch', 'gone'].map(bindingBehavior)).toEqual([
      ...Array<string>(6).fill('Processes the clipboard and writes the result back'),
      ...Array<string>(3).fill('Brings up the main window'),
    ]);
  });

  it('offers every tool but the hotkey panel, clipboard first', () => {
    expect(hotkeyToolChoices).toHaveLength(27);
    expect(hotkeyToolChoices[0].id).toBe('clipboard');
    expect(hotkeyToolChoices.some((tool) => tool.id === 'hotkey')).toBe(false);
  });
});
