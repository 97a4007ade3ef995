import { act, type ReactElement } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { failedCommand } from '../../host/bridge';
import { setLang, startLang } from '../../host/lang';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../testing/fakeBridge';
import { cleanup, click, render, settle, textOf, typeInto } from '../../testing/render';
import type { HotkeyBinding } from './bindings';
import { HotkeyPanel } from './HotkeyPanel';
import { QuickLaunchPanel } from './QuickLaunchPanel';

let bridge: FakeBridge;
let saved: HotkeyBinding[];
/** Accelerators another program holds: saved, but not registered. */
let heldElsewhere: Set<string>;

function fakeHotkeyBackend() {
  bridge
    .respond('hotkey_list', () => saved.map((binding) => ({ ...binding })))
    .respond('hotkey_set', ({ toolId, accelerator }) => {
      if (accelerator === 'Ctrl+Backquote') return failedCommand('Ctrl+` is reserved for the ring toolbar — pick another one');
      const other = saved.find((binding) => binding.accelerator === accelerator && binding.tool_id !== toolId);
      if (other) return failedCommand(`This shortcut is already bound to "${other.tool_id}"`);
      const ok = !heldElsewhere.has(String(accelerator));
      const binding: HotkeyBinding = {
        accelerator: String(accelerator),
        tool_id: String(toolId),
        ok,
        error: ok ? null : 'taken by another program',
      };
      saved = [...saved.filter((one) => one.tool_id !== toolId), binding];
      return binding;
    })
    .respond('hotkey_clear', ({ toolId }) => {
      saved = saved.filter((one) => one.tool_id !== toolId);
      return null;
    });
}

beforeEach(() => {
  localStorage.clear();
  saved = [];
  heldElsewhere = new Set();
  bridge = installFakeBridge().answer('set_lang', null);
  fakeHotkeyBackend();
  startLang();
  setLang('en');
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
});

const field = (root: HTMLElement) => root.querySelector<HTMLInputElement>('input.hk-input') as HTMLInputElement;
const buttonNamed = (root: HTMLElement, name: string) =>
  Array.from(root.querySelectorAll('button')).find((button) => textOf(button) === name) ?? null;
const noticeOf = (root: HTMLElement) => {
  const notices = Array.from(root.querySelectorAll('.notice'));
  return notices.length === 0 ? null : { kind: notices[0].className.replace('notice is-', ''), text: textOf(notices[0]) };
};

function pressEnter(input: HTMLInputElement) {
  act(() => {
    input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
  });
}

function choose(select: HTMLSelectElement, value: string) {
  act(() => {
    select.value = value;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });
}

async function mount(node: ReactElement) {
  const rendered = render(node);
  await settle();
  return rendered.container;
}

describe('HotkeyPanel', () => {
  it('checks the typed shortcut before anything reaches the backend', async () => {
    const root = await mount(<HotkeyPanel />);
    expect(textOf(root.querySelector('.hk-empty'))).toBe('No hotkeys bound yet');
    typeInto(field(root), 'Ctrl+F13');
    click(buttonNamed(root, 'Save'));
    expect(noticeOf(root)).toEqual({ kind: 'error', text: 'Unrecognized key “F13”' });
    act(() => setLang('zh'));
    expect(noticeOf(root)).toEqual({ kind: 'error', text: '看不懂的键「F13」' });
    expect(bridge.callsOf('hotkey_set')).toEqual([]);
  });

  it('binds the chosen tool with Enter, lists it and empties the field', async () => {
    const root = await mount(<HotkeyPanel />);
    choose(root.querySelector('select') as HTMLSelectElement, 'base64');
    typeInto(field(root), ' ctrl + alt + b ');
    pressEnter(field(root));
    await settle();
    expect(bridge.callsOf('hotkey_set')).toEqual([{ toolId: 'base64', accelerator: 'Ctrl+Alt+B' }]);
    expect(noticeOf(root)).toEqual({ kind: 'ok', text: 'Base64 Codec is bound to Ctrl+Alt+B' });
    expect(field(root).value).toBe('');
    expect(bridge.callsOf('hotkey_list')).toHaveLength(2);
    const row = root.querySelector('.hk-row');
    expect(textOf(row?.querySelector('.hk-row-name') ?? null)).toBe('Base64 Codec');
    expect(textOf(row?.querySelector('.hk-row-behavior') ?? null)).toBe('Processes the clipboard and writes the result back');
    expect(textOf(row?.querySelector('.hk-accel') ?? null)).toBe('Ctrl+Alt+B');
    expect(textOf(row?.querySelector('.tag.is-ok') ?? null)).toBe('Active');
    expect(textOf(root.querySelector('.field-label:not([for])'))).toBe('1 bound');
  });

  it('shows a saved but unregistered shortcut three times over, and keeps the field', async () => {
    heldElsewhere.add('Ctrl+Alt+H');
    saved = [{ accelerator: 'Ctrl+Alt+X', tool_id: 'gone-tool', ok: false, error: null }];
    const root = await mount(<HotkeyPanel />);
    choose(root.querySelector('select') as HTMLSelectElement, 'quick-launch');
    typeInto(field(root), 'Ctrl+Alt+H');
    click(buttonNamed(root, 'Save'));
    await settle();
    const notices = Array.from(root.querySelectorAll('.notice'), (notice) => textOf(notice));
    expect(notices).toEqual([
      'Ctrl+Alt+H could not be registered: taken by another program',
      'gone-tool (no longer in the toolbox): Registration failed; Quick Launch: taken by another program',
    ]);
    expect(Array.from(root.querySelectorAll('.tag.is-warn'), (tag) => textOf(tag))).toEqual(['Inactive', 'Inactive']);
    expect(field(root).value).toBe('Ctrl+Alt+H');
  });

  it.each([
    ['the ring shortcut', 'Ctrl+`', 'Failed to bind: Ctrl+` is reserved for the ring toolbar — pick another one'],
    ['a shortcut of another tool', 'Alt+1', 'Failed to bind: This shortcut is already bound to "trim"'],
  ])('reports the refusal of %s', async (_name, typed, text) => {
    saved = [{ accelerator: 'Alt+1', tool_id: 'trim', ok: true, error: null }];
    const root = await mount(<HotkeyPanel />);
    typeInto(field(root), typed);
    click(buttonNamed(root, 'Save'));
    await settle();
    expect(noticeOf(root)).toEqual({ kind: 'error', text });
    expect(field(root).value).toBe(typed);
    expect(field(root).disabled).toBe(false);
  });

  it('removes a binding, also of a tool no longer in the toolbox', async () => {
    saved = [{ accelerator: 'Ctrl+Alt+X', tool_id: 'gone-tool', ok: true, error: null }];
    const root = await mount(<HotkeyPanel />);
    click(buttonNamed(root, 'Remove'));
    await settle();
    expect(bridge.callsOf('hotkey_clear')).toEqual([{ toolId: 'gone-tool' }]);
    expect(noticeOf(root)).toEqual({ kind: 'ok', text: 'Hotkey for gone-tool (no longer in the toolbox) removed' });
    expect(root.querySelector('.hk-row')).toBeNull();
  });

  it('disables the controls while a save is in flight', async () => {
    let answer: (value: unknown) => void = () => undefined;
    bridge.respond('hotkey_set', () => new Promise((resolve) => (answer = resolve)));
    const root = await mount(<HotkeyPanel />);
    typeInto(field(root), 'Ctrl+Q');
    click(buttonNamed(root, 'Save'));
    expect(field(root).disabled).toBe(true);
    expect((root.querySelector('select') as HTMLSelectElement).disabled).toBe(true);
    expect(buttonNamed(root, 'Save')?.disabled).toBe(true);
    answer({ accelerator: 'Ctrl+Q', tool_id: 'clipboard', ok: true, error: null });
    await settle();
    expect(field(root).disabled).toBe(false);
    expect(noticeOf(root)).toEqual({ kind: 'ok', text: 'Clipboard History is bound to Ctrl+Q' });
  });

  it('keeps a binding it saved when the listing made on opening answers after it', async () => {
    let answerFirstListing: () => void = () => undefined;
    bridge.respond('hotkey_list', () => {
      const answer = saved.map((binding) => ({ ...binding }));
      if (bridge.callsOf('hotkey_list').length > 1) return answer;
      return new Promise((resolve) => (answerFirstListing = () => resolve(answer)));
    });
    const root = await mount(<HotkeyPanel />);
    typeInto(field(root), 'Ctrl+Q');
    click(buttonNamed(root, 'Save'));
    await settle();
    expect(textOf(root.querySelector('.hk-accel'))).toBe('Ctrl+Q');
    act(() => answerFirstListing());
    await settle();
    expect(textOf(root.querySelector('.hk-accel'))).toBe('Ctrl+Q');
    expect(textOf(root.querySelector('.field-label:not([for])'))).toBe('1 bound');
  });

  it('says when the bindings cannot be read', async () => {
    bridge.fail('hotkey_list', 'disk on fire');
    const root = await mount(<HotkeyPanel />);
    expect(noticeOf(root)).toEqual({ kind: 'error', text: 'Failed to read the hotkey config: disk on fire' });
  });
});

describe('QuickLaunchPanel', () => {
  const cell = (root: HTMLElement, name: string) => textOf(root.querySelector(`.hk-cell[data-cell="${name}"] .hk-cell-value`));

  it('shows no binding, an unknown ball, and cannot remove', async () => {
    bridge.fail('ball_collapsed', 'not yet');
    const root = await mount(<QuickLaunchPanel />);
    expect([cell(root, 'accel'), cell(root, 'result'), cell(root, 'ball')]).toEqual(['Not bound', '—', '—']);
    expect(buttonNamed(root, 'Remove')?.disabled).toBe(true);
    expect(noticeOf(root)).toBeNull();
  });

  it('binds, shows the state, and removes the launch shortcut', async () => {
    bridge.answer('ball_collapsed', true);
    saved = [{ accelerator: 'Ctrl+1', tool_id: 'base64', ok: true, error: null }];
    const root = await mount(<QuickLaunchPanel />);
    typeInto(field(root), 'super+shift+v');
    pressEnter(field(root));
    await settle();
    expect(bridge.callsOf('hotkey_set')).toEqual([{ toolId: 'quick-launch', accelerator: 'Win+Shift+V' }]);
    expect(noticeOf(root)).toEqual({ kind: 'ok', text: 'Launch hotkey set to Win+Shift+V' });
    expect([cell(root, 'accel'), cell(root, 'result'), cell(root, 'ball')]).toEqual(['Win+Shift+V', 'Active', 'Collapsed']);
    expect(field(root).value).toBe('');

    click(buttonNamed(root, 'Remove'));
    await settle();
    expect(bridge.callsOf('hotkey_clear')).toEqual([{ toolId: 'quick-launch' }]);
    expect(noticeOf(root)).toEqual({ kind: 'ok', text: 'Launch hotkey removed' });
    expect(cell(root, 'accel')).toBe('Not bound');
  });

  it('shows a launch shortcut that did not register, with the reason', async () => {
    bridge.answer('ball_collapsed', false);
    saved = [{ accelerator: 'Ctrl+Alt+H', tool_id: 'quick-launch', ok: false, error: null }];
    const root = await mount(<QuickLaunchPanel />);
    expect([cell(root, 'accel'), cell(root, 'result'), cell(root, 'ball')]).toEqual(['Ctrl+Alt+H', 'Inactive', 'Expanded']);
    expect(noticeOf(root)).toEqual({ kind: 'error', text: 'Registration failed' });
  });

  it('peeks at the quick panel and reports a refusal', async () => {
    bridge.answer('ball_collapsed', false).fail('show_quick_panel', 'no quick panel');
    const root = await mount(<QuickLaunchPanel />);
    click(buttonNamed(root, 'Peek at the quick panel'));
    await settle();
    expect(bridge.callsOf('show_quick_panel')).toHaveLength(1);
    expect(noticeOf(root)).toEqual({ kind: 'error', text: 'Failed to open the quick panel: no quick panel' });
  });
});
