import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { MainPage } from '../frame/MainPage';
import { setLang, startLang } from '../host/lang';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../testing/fakeBridge';
import { cleanup, click, render, settle, textOf, typeInto } from '../testing/render';
import type { ClipItem } from '../tools/mainScreens';
import { featureScreens, startWithMainWindow, toolPanels } from './registry';

// The history is the clipboard screen's subscription; here it is a plain object the test sets.
const history = {
  items: [] as ClipItem[],
  enabled: true,
  refresh: vi.fn(() => Promise.resolve()),
  toggle: vi.fn(() => Promise.resolve()),
  clear: vi.fn(() => Promise.resolve()),
};

const screens = { clipboard: { ...featureScreens.clipboard, useHistory: () => history } };

let bridge: FakeBridge;

async function mount(search = '') {
  window.history.replaceState(null, '', `/${search}`);
  const rendered = render(<MainPage screens={screens} panels={toolPanels} onStart={startWithMainWindow} />);
  const $ = (selector: string) => rendered.container.querySelector(selector);
  const button = (label: string) => {
    const found = Array.from(rendered.container.querySelectorAll('button')).find(
      (candidate) =>
        candidate.getAttribute('aria-label') === label ||
        textOf(candidate).trim() === label ||
        textOf(candidate.querySelector('.side-item-label')) === label,
    );
    if (!found) throw new Error(`no button ${label}`);
    return found;
  };
  // Let the first window-state read land.
  await settle();
  return { ...rendered, $, button, title: () => textOf($('.titlebar-title')), subtitle: () => textOf($('.titlebar-sub')) };
}

beforeEach(() => {
  localStorage.clear();
  history.items = [];
  history.enabled = true;
  bridge = installFakeBridge().answer('set_lang', null).answer('window|is_maximized', false);
  startLang();
  setLang('zh');
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.useRealTimers();
  vi.restoreAllMocks();
  window.history.replaceState(null, '', '/');
});

describe('switching screens', () => {
  it('follows the sidebar, and a search typed on settings jumps to the clipboard while blanks stay', async () => {
    const page = await mount();
    expect(page.title()).toBe('剪贴板');
    click(page.button('设置'));
    expect(page.title()).toBe('设置');
    expect(page.$('.settings-page')).not.toBeNull();

    const search = page.$('.side-search input') as HTMLInputElement;
    typeInto(search, '   ');
    expect(page.title()).toBe('设置');
    typeInto(search, ' base ');
    expect(page.title()).toBe('剪贴板');
    expect(search.value).toBe(' base ');

    click(page.button('AI 助手'));
    expect(page.title()).toBe('AI 助手');
    expect(search.value).toBe('');
    expect(textOf(page.$('.placeholder-screen'))).toBe('AI 助手由 DeepSeek 驱动');
  });

  it('selects a category on the tools screen and narrows the catalogue with the search text', async () => {
    const page = await mount();
    click(page.button('编码工具'));
    expect(page.title()).toBe('工具库');
    expect(page.button('编码工具').getAttribute('aria-current')).toBe('page');
    expect(page.button('工具库').getAttribute('aria-current')).toBeNull();
    expect(Array.from(page.container.querySelectorAll('.tool-group h2'), (h) => h.textContent)).toEqual(['编码工具']);

    typeInto(page.$('.side-search input') as HTMLInputElement, 'base');
    expect(Array.from(page.container.querySelectorAll('.tool-card-name'), (n) => n.textContent)).toEqual(['Base64 编解码']);
    click(page.$('.tool-card'));
    expect(page.title()).toBe('工具库');
    expect(page.subtitle()).toBe('Base64 编解码 · 编码');
    click(page.button('返回'));
    expect(page.subtitle()).toBe('28 个工具 · 只有文件转换联网');
  });

  it('switches on ui://screen for the five screens only, closing the open tool', async () => {
    const page = await mount('?tool=json');
    expect(page.subtitle()).toBe('JSON 格式化 · 编码');
    act(() => bridge.fire('ui://screen', { screen: 'nowhere' }));
    expect(page.subtitle()).toBe('JSON 格式化 · 编码');
    act(() => bridge.fire('ui://screen', { screen: 'settings' }));
    expect(page.title()).toBe('设置');
    act(() => bridge.fire('ui://screen', { screen: 'clipboard' }));
    expect(page.title()).toBe('剪贴板');
  });

  it('starts on the screen, tool and record the address names', async () => {
    history.items = [
      { text: 'first', ts: Date.now() },
      { text: 'hello\nworld', ts: Date.now() - 1000 },
    ];
    expect((await mount('?screen=account')).title()).toBe('账号');
    cleanup();
    const page = await mount('?item=2');
    expect(page.title()).toBe('条目详情');
    expect(page.subtitle()).toBe('文本 · 11 字符 · 2 行');
    expect(page.$('.frame-btn')).toBeNull();
  });

  it('closes the open tool with Escape and focuses the search box with Ctrl+K', async () => {
    const page = await mount('?tool=unit');
    act(() => {
      window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    });
    expect(page.subtitle()).toBe('28 个工具 · 只有文件转换联网');
    const event = new KeyboardEvent('keydown', { key: 'K', ctrlKey: true, cancelable: true });
    act(() => {
      window.dispatchEvent(event);
    });
    expect(event.defaultPrevented).toBe(true);
    expect(document.activeElement).toBe(page.$('.side-search input'));
  });
});

describe('the empty clipboard screen', () => {
  it('shows its start button only while recording is off, and the button turns recording on', async () => {
    history.enabled = true;
    const page = await mount();
    expect(textOf(page.$('.clip-empty'))).toBe('还没有记录，复制点什么试试');
    expect(page.$('.clip-primary-btn')).toBeNull();
    cleanup();

    history.enabled = false;
    history.toggle.mockClear();
    const paused = await mount();
    expect(textOf(paused.$('.clip-empty'))).toBe('剪贴板记录已暂停，所以复制不会被记下来开启记录');
    click(paused.button('开启记录'));
    expect(history.toggle).toHaveBeenCalledTimes(1);
    history.enabled = true;
    paused.rerender(<MainPage screens={screens} panels={toolPanels} onStart={startWithMainWindow} />);
    expect(paused.$('.clip-primary-btn')).toBeNull();
  });
});

describe('the switches', () => {
  it('are one component in the clipboard panel and on the settings page', async () => {
    bridge.answer('clipboard_list', []).answer('clipboard_enabled', true);
    const shape = (element: Element | null) =>
      element && {
        tag: element.tagName,
        role: element.getAttribute('role'),
        checked: element.getAttribute('aria-checked'),
        className: element.className,
        inner: element.innerHTML,
      };
    const settings = await mount('?screen=settings');
    const onSettings = shape(settings.$('.settings-page [role="switch"]'));
    cleanup();
    const panel = await mount('?tool=clipboard');
    await settle();
    const onPanel = shape(panel.$('.tool-stage [role="switch"]'));
    expect(onSettings).toEqual({ tag: 'BUTTON', role: 'switch', checked: 'true', className: 'toggle-switch is-on', inner: expect.any(String) as string });
    expect(onPanel).toEqual(onSettings);
  });
});

describe('the title bar', () => {
  it('counts today’s records and disables the export on an empty history', async () => {
    const page = await mount();
    expect(page.subtitle()).toBe('今天 0 条 · 共 0 条');
    expect((page.$('.frame-btn') as HTMLButtonElement).disabled).toBe(true);
    cleanup();
    history.items = [
      { text: 'a', ts: Date.now() },
      { text: 'b', ts: Date.now() - 3 * 86_400_000 },
    ];
    const again = await mount();
    expect(again.subtitle()).toBe('今天 1 条 · 共 2 条');
    expect((again.$('.frame-btn') as HTMLButtonElement).disabled).toBe(false);
  });

  it('labels the maximize button by the window state and toggles it on a double click outside the buttons', async () => {
    bridge.answer('window|internal_toggle_maximize', null);
    const page = await mount();
    await settle();
    expect(page.button('最大化')).toBeTruthy();
    act(() => bridge.fire('window://resized', { width: 1920, height: 1080, maximized: true, minimized: false }));
    expect(page.button('还原窗口')).toBeTruthy();

    act(() => {
      page.button('关闭').dispatchEvent(new MouseEvent('dblclick', { bubbles: true }));
    });
    expect(bridge.callsOf('window|internal_toggle_maximize')).toHaveLength(0);
    act(() => {
      page.$('.titlebar-title')?.dispatchEvent(new MouseEvent('dblclick', { bubbles: true }));
    });
    expect(bridge.callsOf('window|internal_toggle_maximize')).toHaveLength(1);
    await settle();
    // The state read after the toggle wins.
    expect(page.button('最大化')).toBeTruthy();
  });

  it('shows a failed window operation as an error toast for 4000 ms', async () => {
    vi.useFakeTimers();
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    bridge.fail('window|minimize', 'refused');
    const page = await mount();
    click(page.button('最小化'));
    await settle();
    const toast = page.$('.frame-toast');
    expect(textOf(toast)).toBe('最小化失败：refused');
    expect(toast?.classList.contains('is-error')).toBe(true);
    expect(logged).toHaveBeenCalledWith('[window]', '最小化', 'refused');
    act(() => {
      vi.advanceTimersByTime(3999);
    });
    expect(page.$('.frame-toast')).not.toBeNull();
    act(() => {
      vi.advanceTimersByTime(1);
    });
    expect(page.$('.frame-toast')).toBeNull();

    removeFakeBridge();
    click(page.button('关闭'));
    await settle();
    expect(textOf(page.$('.frame-toast'))).toBe('关闭失败：没有拿到窗口对象');
  });
});

describe('the resize zones', () => {
  it('hand each edge and corner to the window manager by its direction', async () => {
    bridge.answer('window|start_resize_dragging', null);
    const page = await mount();
    for (const zone of Array.from(page.container.querySelectorAll('.resize-zone'))) {
      act(() => {
        zone.dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0 }));
      });
    }
    expect(bridge.callsOf('window|start_resize_dragging').map((args) => args.direction)).toEqual([
      'North',
      'South',
      'East',
      'West',
      'NorthEast',
      'NorthWest',
      'SouthEast',
      'SouthWest',
    ]);
  });
});

describe('the hotkey toast', () => {
  it('names the tool, and a second event restarts its 2400 ms', async () => {
    vi.useFakeTimers();
    const page = await mount();
    act(() => bridge.fire('hotkey://done', { message: '处理完成，已写回剪贴板', ok: true, toolId: 'trim' }));
    expect(textOf(page.$('[role="status"]'))).toBe('清理空白：处理完成，已写回剪贴板');
    act(() => {
      vi.advanceTimersByTime(2000);
    });
    act(() => bridge.fire('hotkey://done', { message: '剪贴板里没有文字', ok: false, toolId: 'not-a-tool' }));
    const toast = page.$('.frame-toast');
    expect(textOf(toast)).toBe('工具：剪贴板里没有文字');
    expect(toast?.classList.contains('is-error')).toBe(true);
    act(() => {
      vi.advanceTimersByTime(2399);
    });
    expect(page.$('.frame-toast')).not.toBeNull();
    act(() => {
      vi.advanceTimersByTime(1);
    });
    expect(page.$('.frame-toast')).toBeNull();
  });

  it('uses the English tool name in English', async () => {
    setLang('en');
    const page = await mount();
    act(() => bridge.fire('hotkey://done', { message: 'Done', ok: true, toolId: 'base64' }));
    expect(textOf(page.$('.frame-toast'))).toBe('Base64 Codec: Done');
  });
});

describe('quitting', () => {
  it('asks first; cancel closes the dialog and quit sends quit_app', async () => {
    bridge.answer('quit_app', null);
    const page = await mount('?screen=settings');
    click(page.button('退出岚舟'));
    expect(page.$('[role="dialog"]')?.getAttribute('aria-label')).toBe('退出确认');
    click(page.button('取消'));
    expect(page.$('[role="dialog"]')).toBeNull();
    click(page.button('退出岚舟'));
    click(page.button('退出'));
    await settle();
    expect(bridge.callsOf('quit_app')).toHaveLength(1);
  });

  it('keeps Tab inside the dialog while it is open and gives the focus back to what opened it', async () => {
    const page = await mount('?screen=settings');
    const opener = page.button('退出岚舟');
    opener.focus();
    click(opener);
    const tab = (shiftKey = false) =>
      act(() => {
        document.activeElement?.dispatchEvent(new KeyboardEvent('keydown', { key: 'Tab', shiftKey, bubbles: true, cancelable: true }));
      });
    const cancel = page.button('取消');
    const quit = page.button('退出');
    const steps: [boolean, HTMLElement][] = [
      [false, quit],
      [false, cancel],
      [true, quit],
      [true, cancel],
    ];
    expect(document.activeElement).toBe(cancel);
    for (const [shift, expected] of steps) {
      tab(shift);
      expect(document.activeElement).toBe(expected);
    }
    // Focus that leaves the dialog (a click behind it, a script) comes back to it.
    act(() => page.button('设置').focus());
    expect(page.$('[role="dialog"]')?.contains(document.activeElement)).toBe(true);

    act(() => {
      window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    });
    expect(page.$('[role="dialog"]')).toBeNull();
    expect(document.activeElement).toBe(opener);
  });
});
