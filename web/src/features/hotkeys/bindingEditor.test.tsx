import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { failedCommand } from '../../host/bridge';
import { setLang, startLang } from '../../host/lang';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../testing/fakeBridge';
import { cleanup, click, render, settle, textOf, typeInto } from '../../testing/render';
import { BindingFields, useBindingEditor, type BindingEditor, type BindingTexts } from './bindingEditor';
import type { HotkeyBinding } from './bindings';

let bridge: FakeBridge;
let saved: HotkeyBinding[];
/** The editor as the harness last rendered it. */
let editor: BindingEditor;

function Harness({ texts, readMore }: { texts: BindingTexts; readMore?: (current: () => boolean) => Promise<void> }) {
  editor = useBindingEditor(texts, readMore);
  return <BindingFields editor={editor} toolId="base64" placeholder="Ctrl+Shift+D" />;
}

async function mount(texts: BindingTexts, readMore?: (current: () => boolean) => Promise<void>) {
  const rendered = render(<Harness texts={texts} readMore={readMore} />);
  await settle();
  return rendered;
}

const field = (root: HTMLElement) => root.querySelector('input') as HTMLInputElement;
const saveButton = (root: HTMLElement) => root.querySelector('button') as HTMLButtonElement;
const notice = (root: HTMLElement) => {
  const shown = root.querySelector('.notice');
  return shown ? `${shown.className.replace('notice is-', '')}: ${textOf(shown)}` : null;
};

beforeEach(() => {
  saved = [];
  bridge = installFakeBridge()
    .answer('set_lang', null)
    .respond('hotkey_list', () => saved.map((binding) => ({ ...binding })))
    .respond('hotkey_clear', ({ toolId }) => {
      saved = saved.filter((one) => one.tool_id !== toolId);
      return null;
    });
  startLang();
  setLang('en');
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
});

describe('useBindingEditor', () => {
  it.each<[BindingTexts, Partial<HotkeyBinding> | string, string, string]>([
    ['panel.hotkey', { ok: true }, 'ok: Base64 Codec is bound to Ctrl+Alt+B', ''],
    ['panel.quick-launch', { ok: true }, 'ok: Launch hotkey set to Ctrl+Alt+B', ''],
    ['panel.hotkey', { ok: false, error: 'held by xbindkeys' }, 'error: Ctrl+Alt+B could not be registered: held by xbindkeys', 'ctrl+alt+b'],
    ['panel.quick-launch', { ok: false }, 'error: Ctrl+Alt+B could not be registered: taken by another app', 'ctrl+alt+b'],
    ['panel.hotkey', 'This shortcut is already bound to "trim"', 'error: Failed to bind: This shortcut is already bound to "trim"', 'ctrl+alt+b'],
  ])('%s: a save answered %j shows "%s" and leaves "%s" typed', async (texts, answer, shown, left) => {
    bridge.respond('hotkey_set', ({ toolId, accelerator }) => {
      if (typeof answer === 'string') return failedCommand(answer);
      const binding = { tool_id: String(toolId), accelerator: String(accelerator), ok: true, error: null, ...answer };
      saved = [binding];
      return binding;
    });
    const { container } = await mount(texts);
    typeInto(field(container), 'ctrl+alt+b');
    click(saveButton(container));
    expect([field(container).disabled, saveButton(container).disabled]).toEqual([true, true]);
    await settle();
    expect(bridge.callsOf('hotkey_set')).toEqual([{ toolId: 'base64', accelerator: 'Ctrl+Alt+B' }]);
    expect(notice(container)).toBe(shown);
    expect(field(container).value).toBe(left);
    expect([field(container).disabled, editor.busy]).toEqual([false, false]);
    expect(bridge.callsOf('hotkey_list')).toHaveLength(typeof answer === 'string' ? 1 : 2);
    expect(editor.bindings).toEqual(saved);
  });

  it('checks the typed shortcut before anything is sent, in the language of the moment', async () => {
    const { container } = await mount('panel.quick-launch');
    typeInto(field(container), 'Ctrl+Shift');
    click(saveButton(container));
    expect(notice(container)).toBe('error: Missing a main key, e.g. the D in Ctrl+Shift+D');
    act(() => setLang('zh'));
    expect(notice(container)).toBe('error: 缺一个主键，例如 Ctrl+Shift+D 里的 D');
    expect(bridge.callsOf('hotkey_set')).toEqual([]);
  });

  it.each<[BindingTexts, string | null, string]>([
    ['panel.hotkey', null, 'ok: Hotkey for Trim Whitespace removed'],
    ['panel.quick-launch', null, 'ok: Launch hotkey removed'],
    ['panel.hotkey', 'disk full', 'error: Failed to remove: disk full'],
  ])('%s: a remove failing with %s shows "%s"', async (texts, failure, shown) => {
    saved = [{ tool_id: 'trim', accelerator: 'Alt+1', ok: true, error: null }];
    if (failure) bridge.fail('hotkey_clear', failure);
    const { container } = await mount(texts);
    expect(editor.bindings).toHaveLength(1);
    await act(() => editor.remove('trim'));
    expect(notice(container)).toBe(shown);
    expect(editor.bindings).toHaveLength(failure ? 1 : 0);
  });

  it.each<[BindingTexts]>([['panel.hotkey'], ['panel.quick-launch']])('%s: says when the bindings cannot be read', async (texts) => {
    bridge.fail('hotkey_list', 'disk on fire');
    const readMore = vi.fn(() => Promise.resolve());
    const { container } = await mount(texts, readMore);
    expect(notice(container)).toBe('error: Failed to read the hotkey config: disk on fire');
    expect(readMore).toHaveBeenCalledTimes(1);
  });

  it('reads more after every listing, and only the latest reading and an open panel count', async () => {
    const answers: (() => void)[] = [];
    const asked: (() => boolean)[] = [];
    const readMore = vi.fn(
      (current: () => boolean) =>
        new Promise<void>((resolve) => {
          asked.push(current);
          answers.push(resolve);
        }),
    );
    const { container, unmount } = await mount('panel.hotkey', readMore);
    expect(asked).toHaveLength(1);
    expect(asked[0]()).toBe(true);
    bridge.answer('hotkey_set', { tool_id: 'base64', accelerator: 'Alt+B', ok: true });
    typeInto(field(container), 'alt+b');
    click(saveButton(container));
    await settle();
    expect(asked).toHaveLength(2);
    expect([asked[0](), asked[1]()]).toEqual([false, true]);
    act(() => answers.forEach((answer) => answer()));
    await settle();
    expect(notice(container)).toBe('ok: Base64 Codec is bound to Alt+B');
    unmount();
    expect(asked[1]()).toBe(false);
  });
});
