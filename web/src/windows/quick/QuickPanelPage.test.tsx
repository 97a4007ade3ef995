import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { failedCommand } from '../../host/bridge';
import { setLang, startLang } from '../../host/lang';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../testing/fakeBridge';
import { cleanup, click, render, settle, textOf } from '../../testing/render';
import { QuickPanelPage } from './QuickPanelPage';

let bridge: FakeBridge;
let contentHeight = 97.2;

beforeEach(() => {
  vi.useFakeTimers();
  contentHeight = 97.2;
  vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockImplementation(function (this: HTMLElement) {
    return this.classList.contains('quick-page') ? new DOMRect(0, 0, 176, contentHeight) : Element.prototype.getBoundingClientRect.call(this);
  });
  bridge = installFakeBridge()
    .answer('set_lang', null)
    .answer('quick_mode', '')
    .answer('clipboard_enabled', true)
    .answer('clipboard_set_enabled', null)
    .answer('resize_quick_panel', null)
    .answer('hide_quick_panel', null)
    .answer('show_main', null)
    .answer('collapse_ball', null)
    .answer('quit_app', null);
  startLang();
  setLang('en');
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
  localStorage.clear();
  document.documentElement.removeAttribute('data-theme');
  removeFakeBridge();
});

/** Runs the timers that are due now: the resize waits for the next turn of the event loop. */
async function nextTurn() {
  await act(() => vi.advanceTimersByTimeAsync(0));
}

async function renderPanel() {
  const view = render(<QuickPanelPage />);
  await settle();
  await nextTurn();
  return view.container;
}

const resizes = () => bridge.callsOf('resize_quick_panel');
const labels = (root: HTMLElement, selector: string) => Array.from(root.querySelectorAll(selector), textOf);
const buttonNamed = (root: HTMLElement, name: string) => Array.from(root.querySelectorAll('button')).find((b) => textOf(b) === name)!;

describe('the quick panel page', () => {
  it.each([
    { rendered: 97.2, asked: 102 },
    { rendered: 98, asked: 102 },
    { rendered: 98.01, asked: 103 },
    { rendered: 30, asked: 34 },
  ])('asks for a window $asked tall for content $rendered tall, once', async ({ rendered, asked }) => {
    contentHeight = rendered;
    await renderPanel();
    expect(resizes()).toEqual([{ height: asked }]);
  });

  it('sends one resize for a burst of renders, and none for a poll that changes nothing', async () => {
    const root = await renderPanel();
    expect(resizes()).toHaveLength(1);

    await act(() => vi.advanceTimersByTimeAsync(1000));
    expect(bridge.callsOf('quick_mode').length).toBe(5);
    expect(resizes()).toHaveLength(1);

    contentHeight = 120.5;
    act(() => {
      bridge.fire('quick://mode', 'ball');
      bridge.fire('quick://mode', 'features');
      bridge.fire('quick://mode', 'ball');
    });
    expect(root.querySelector('.quick-list')).not.toBeNull();
    expect(resizes()).toHaveLength(1);
    await nextTurn();
    expect(resizes()).toEqual([{ height: 102 }, { height: 125 }]);
  });

  it.each([
    { answer: '', menu: 'features' },
    { answer: 'features', menu: 'features' },
    { answer: 'ball', menu: 'ball' },
    { answer: 'Ball', menu: 'features' },
    { answer: null, menu: 'features' },
  ])('shows the $menu menu for the mode answer $answer', async ({ answer, menu }) => {
    bridge.answer('quick_mode', answer);
    const root = await renderPanel();
    if (menu === 'ball') {
      expect(labels(root, '.quick-row')).toEqual(['Open main window', 'Hide the ball', 'Quit Tavrin']);
      expect(root.querySelector('.quick-features')).toBeNull();
    } else {
      expect(labels(root, '.quick-chip')).toEqual(['Clipboard history', 'Pause recording']);
      expect(textOf(root.querySelector('.quick-foot'))).toBe('Double-click the ball to open the main window');
      expect(root.querySelector('.quick-list')).toBeNull();
    }
  });

  it('follows the polled mode without a remount; quick://mode remounts the card', async () => {
    const root = await renderPanel();
    const first = root.querySelector('.quick-card');
    bridge.answer('quick_mode', 'ball');
    await act(() => vi.advanceTimersByTimeAsync(250));
    expect(root.querySelector('.quick-list')).not.toBeNull();
    expect(root.querySelector('.quick-card')).toBe(first);
    act(() => bridge.fire('quick://mode', 'ball'));
    expect(root.querySelector('.quick-card')).not.toBe(first);
  });

  it.each([
    { row: 'Open main window', command: 'show_main' },
    { row: 'Hide the ball', command: 'collapse_ball' },
    { row: 'Quit Tavrin', command: 'quit_app' },
  ])('$row sends $command', async ({ row, command }) => {
    bridge.answer('quick_mode', 'ball');
    const root = await renderPanel();
    click(buttonNamed(root, row));
    await settle();
    expect(bridge.calls.map((c) => c.name).filter((n) => ['show_main', 'collapse_ball', 'quit_app', 'hide_quick_panel'].includes(n))).toEqual([command]);
  });

  it('opens the clipboard screen: the screen request first, then the main window, also when the request fails', async () => {
    const root = await renderPanel();
    const clip = root.querySelector('.quick-item.is-clipboard')!;
    expect(clip.getAttribute('title')).toBe('Open clipboard');
    click(clip);
    await settle();
    expect(bridge.emitted).toEqual([{ event: 'ui://screen', payload: { screen: 'clipboard' } }]);
    expect(bridge.callsOf('show_main')).toHaveLength(1);

    bridge.emit = () => failedCommand('no channel');
    click(clip);
    await settle();
    expect(bridge.callsOf('show_main')).toHaveLength(2);
  });

  it('pauses recording at once and hides the panel once the backend took it', async () => {
    const root = await renderPanel();
    const item = root.querySelector('.quick-item.is-recording')!;
    expect(item.getAttribute('title')).toBe('Pause recording');
    click(item);
    expect(textOf(item.querySelector('.quick-chip'))).toBe('Resume recording');
    expect(bridge.callsOf('clipboard_set_enabled')).toEqual([{ enabled: false }]);
    await settle();
    expect(bridge.callsOf('hide_quick_panel')).toHaveLength(1);

    bridge.answer('clipboard_enabled', false);
    act(() => bridge.fire('clipboard://changed', null));
    await settle();
    expect(textOf(item.querySelector('.quick-chip'))).toBe('Resume recording');
    expect(item.getAttribute('title')).toBe('Resume recording');
  });

  it('stays open and shows the real state when the switch fails', async () => {
    bridge.fail('clipboard_set_enabled', 'cannot save');
    const root = await renderPanel();
    click(root.querySelector('.quick-item.is-recording'));
    await settle();
    expect(bridge.callsOf('clipboard_set_enabled')).toEqual([{ enabled: false }]);
    expect(bridge.callsOf('hide_quick_panel')).toEqual([]);
    expect(labels(root, '.quick-chip')[1]).toBe('Pause recording');
  });

  it('hides on Escape and takes the main window theme from storage', async () => {
    localStorage.setItem('tavrin-theme', 'dark');
    await renderPanel();
    expect(document.documentElement.getAttribute('data-theme')).toBe('dark');
    expect(document.documentElement.classList.contains('quick-root')).toBe(true);
    act(() => {
      window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
      window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    });
    expect(bridge.callsOf('hide_quick_panel')).toHaveLength(1);

    localStorage.setItem('tavrin-theme', 'sepia');
    act(() => {
      window.dispatchEvent(new StorageEvent('storage', { key: 'tavrin-theme' }));
    });
    expect(document.documentElement.getAttribute('data-theme')).toBe('light');
  });
});
