import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { currentLang, setLang, startLang } from '../../host/lang';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../testing/fakeBridge';
import { PageDialogHost } from '../../kit/pageDialogs';
import { cleanup, click, render, settle, textOf } from '../../testing/render';
import { SettingsPage, type SettingsPageProps } from './SettingsPage';

let bridge: FakeBridge;

// The build's version: the one the native build passes, else the pages package's.
const builtVersion =
  process.env.TAVRIN_VERSION || (JSON.parse(readFileSync(resolve(__dirname, '../../../package.json'), 'utf8')) as { version: string }).version;

function mount(overrides: Partial<SettingsPageProps> = {}) {
  const props: SettingsPageProps = {
    theme: 'light',
    onTheme: vi.fn(),
    enabled: true,
    onToggle: vi.fn(),
    count: 3,
    onClear: vi.fn(),
    onQuit: vi.fn(),
    ...overrides,
  };
  const { container } = render(
    <>
      <SettingsPage {...props} />
      <PageDialogHost />
    </>,
  );
  const $ = (selector: string) => container.querySelector(selector);
  const rowValue = (label: string) =>
    textOf(
      Array.from(container.querySelectorAll('.settings-row')).find((row) => textOf(row.querySelector('.settings-row-label')) === label)?.querySelector('.settings-row-value') ?? null,
    );
  const clearButton = () => $('.settings-btn.is-danger') as HTMLButtonElement;
  const question = () => $('[role="alertdialog"]');
  const answer = async (text: string) => {
    click(Array.from(question()?.querySelectorAll('button') ?? []).find((button) => textOf(button) === text) ?? null);
    await settle();
  };
  return { props, container, $, rowValue, clearButton, question, answer };
}

beforeEach(() => {
  localStorage.clear();
  bridge = installFakeBridge().answer('set_lang', null);
  startLang();
  setLang('zh');
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.restoreAllMocks();
});

describe('the clipboard card', () => {
  it('cannot clear an empty history', async () => {
    const page = mount({ count: 0 });
    expect(page.clearButton().disabled).toBe(true);
    click(page.clearButton());
    await settle();
    expect(page.question()).toBeNull();
    expect(page.props.onClear).not.toHaveBeenCalled();
    expect(page.rowValue('当前记录')).toBe('0 条');
  });

  it('clears only after the confirmation is accepted in the program\'s own dialog', async () => {
    const page = mount({ count: 5 });
    expect(page.clearButton().disabled).toBe(false);
    click(page.clearButton());
    await settle();
    expect(textOf(page.question()?.querySelector('.dialog-text') ?? null)).toBe('清空全部剪贴板记录？删除后无法恢复。');
    await page.answer('取消');
    expect(page.question()).toBeNull();
    expect(page.props.onClear).not.toHaveBeenCalled();
    click(page.clearButton());
    await settle();
    // The confirming button names the action and is marked destructive.
    expect(page.question()?.querySelector('.dialog-btn.is-danger')?.textContent).toBe('清空全部记录');
    await page.answer('清空全部记录');
    expect(page.props.onClear).toHaveBeenCalledTimes(1);
  });

  it.each([
    { enabled: true, label: '关闭剪贴板记录', service: '运行中', tone: 'is-ok' },
    { enabled: false, label: '开启剪贴板记录', service: '已暂停', tone: 'is-danger' },
  ])('shows recording $enabled on the switch and as the service state', ({ enabled, label, service, tone }) => {
    const page = mount({ enabled });
    const toggle = page.$('[role="switch"]');
    expect(toggle?.getAttribute('aria-checked')).toBe(String(enabled));
    expect(toggle?.getAttribute('aria-label')).toBe(label);
    expect(page.rowValue('剪贴板服务')).toBe(service);
    const serviceValue = Array.from(page.container.querySelectorAll('.settings-row-value')).find((value) => textOf(value) === service);
    expect(serviceValue?.classList.contains(tone)).toBe(true);
    click(toggle);
    expect(page.props.onToggle).toHaveBeenCalledTimes(1);
  });
});

describe('appearance and language', () => {
  it('marks the current theme and hands a choice to onTheme', () => {
    const page = mount({ theme: 'dark' });
    const themes = page.container.querySelectorAll('[role="radiogroup"]')[0].querySelectorAll('[role="radio"]');
    expect(Array.from(themes, (option) => option.getAttribute('aria-checked'))).toEqual(['false', 'true']);
    click(themes[0]);
    expect(page.props.onTheme).toHaveBeenCalledWith('light');
  });

  it('switches the language of the page and tells the backend', () => {
    const page = mount();
    const languages = () => page.container.querySelectorAll('[role="radiogroup"]')[1].querySelectorAll('[role="radio"]');
    expect(Array.from(languages(), (option) => option.getAttribute('aria-checked'))).toEqual(['true', 'false']);
    click(languages()[1]);
    expect(currentLang()).toBe('en');
    expect(localStorage.getItem('tavrin-lang')).toBe('en');
    expect(bridge.callsOf('set_lang').at(-1)).toEqual({ lang: 'en' });
    expect(Array.from(languages(), (option) => option.getAttribute('aria-checked'))).toEqual(['false', 'true']);
    expect(page.rowValue('Runs on')).toBe('Linux desktop');
    expect(page.rowValue('Current items')).toBe('3 items');
  });
});

describe('the about card', () => {
  it('names the program\'s version and opens the quit dialog', () => {
    const page = mount();
    expect(page.rowValue('版本')).toBe(builtVersion);
    expect(builtVersion).toMatch(/^\d+\.\d+\.\d+$/);
    expect(page.rowValue('运行方式')).toBe('Linux 桌面端');
    const quit = Array.from(page.container.querySelectorAll('.settings-btn')).find((button) => textOf(button) === '退出岚舟');
    click(quit ?? null);
    expect(page.props.onQuit).toHaveBeenCalledTimes(1);
  });
});
