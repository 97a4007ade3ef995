import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang, startLang } from '../../host/lang';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../testing/fakeBridge';
import { cleanup, click, render, settle, textOf, typeInto } from '../../testing/render';
import { ClipboardPanel } from './ClipboardPanel';
import type { ClipItem } from './types';

let bridge: FakeBridge;
let history: ClipItem[];
let enabled: boolean;

const now = Date.now();

beforeEach(() => {
  localStorage.clear();
  history = [
    { text: 'Release NOTES for v2', ts: now - 1000 },
    { text: 'https://example.com/notes', ts: now - 2000 },
    { text: '  plain\n\n text  ', ts: now - 3000 },
  ];
  enabled = true;
  bridge = installFakeBridge()
    .answer('set_lang', null)
    .respond('clipboard_list', () => history)
    .respond('clipboard_enabled', () => enabled)
    .respond('clipboard_clear', () => {
      history = [];
      return null;
    })
    .answer('clipboard_copy', true)
    .answer('clipboard_set_enabled', null);
  startLang();
  setLang('zh');
});

afterEach(() => {
  vi.useRealTimers();
  cleanup();
  removeFakeBridge();
});

async function mountPanel() {
  const rendered = render(<ClipboardPanel />);
  await settle();
  return rendered.container;
}

const rowTexts = (container: HTMLElement) =>
  Array.from(container.querySelectorAll('.clip-panel-row .clip-panel-text'), (cell) => cell.textContent);

describe('ClipboardPanel', () => {
  it('lists the history in single-line form and searches it', async () => {
    const container = await mountPanel();
    expect(rowTexts(container)).toEqual(['Release NOTES for v2', 'https://example.com/notes', 'plain text']);
    expect(textOf(container.querySelector('.clip-panel-hint'))).toBe('共 3 条，最多保留 200 条 · 密码管理器标记的内容不会被记录');

    const search = container.querySelector<HTMLInputElement>('input[type="search"]');
    if (!search) throw new Error('no search field');
    expect(search.placeholder).toBe('搜索历史');
    typeInto(search, '  Notes ');
    expect(rowTexts(container)).toEqual(['Release NOTES for v2', 'https://example.com/notes']);
    typeInto(search, 'nothing like this');
    expect(rowTexts(container)).toEqual([]);
    expect(textOf(container.querySelector('.clip-empty'))).toBe('没有匹配的记录');
  });

  it('clears without asking, and disables the button on an empty history', async () => {
    const container = await mountPanel();
    const clear = container.querySelector<HTMLButtonElement>('button[title="清空全部历史"]');
    expect(clear?.disabled).toBe(false);
    click(clear);
    await settle();
    expect(bridge.callsOf('clipboard_clear')).toHaveLength(1);
    expect(rowTexts(container)).toEqual([]);
    expect(textOf(container.querySelector('.clip-empty'))).toBe('还没有记录，去复制点什么吧');
    expect(clear?.disabled).toBe(true);
    expect(container.querySelector('.clip-panel-hint')).toBeNull();
  });

  it('keeps the list when clearing fails', async () => {
    bridge.fail('clipboard_clear', 'boom');
    const container = await mountPanel();
    click(container.querySelector('button[title="清空全部历史"]'));
    await settle();
    expect(rowTexts(container)).toHaveLength(3);
  });

  it('follows clipboard://changed', async () => {
    const container = await mountPanel();
    history = [{ text: 'newest', ts: now }, ...history];
    bridge.fire('clipboard://changed', null);
    await settle();
    expect(rowTexts(container)[0]).toBe('newest');
  });

  it('shows no list while recording is off, even with records', async () => {
    enabled = false;
    const container = await mountPanel();
    expect(rowTexts(container)).toEqual([]);
    expect(textOf(container.querySelector('.clip-empty'))).toBe('打开上面的开关后，复制任何文字都会记录在这里');
    const toggle = container.querySelector('[role="switch"]');
    expect(toggle?.getAttribute('aria-label')).toBe('开启剪贴板历史');
    click(toggle);
    await settle();
    expect(bridge.callsOf('clipboard_set_enabled')).toEqual([{ enabled: true }]);
    expect(toggle?.getAttribute('aria-label')).toBe('关闭剪贴板历史');
    expect(rowTexts(container)).toHaveLength(3);
  });

  it('copies through the backend and marks the row for 1500 ms', async () => {
    vi.useFakeTimers();
    const container = await mountPanel();
    const rows = container.querySelectorAll('.clip-panel-row');
    click(rows[1]);
    await settle();
    expect(bridge.callsOf('clipboard_copy')).toEqual([{ text: 'https://example.com/notes' }]);
    expect(textOf(rows[1].querySelector('.clip-panel-time'))).toBe('已复制');
    expect(textOf(rows[0].querySelector('.clip-panel-time'))).not.toBe('已复制');
    await act(async () => {
      await vi.advanceTimersByTimeAsync(1499);
    });
    expect(textOf(rows[1].querySelector('.clip-panel-time'))).toBe('已复制');
    await act(async () => {
      await vi.advanceTimersByTimeAsync(1);
    });
    expect(textOf(rows[1].querySelector('.clip-panel-time'))).not.toBe('已复制');
  });

  it('leaves the row unmarked when the copy answers false', async () => {
    bridge.answer('clipboard_copy', false);
    const container = await mountPanel();
    const row = container.querySelector('.clip-panel-row');
    click(row);
    await settle();
    expect(textOf(row?.querySelector('.clip-panel-time') ?? null)).not.toBe('已复制');
  });
});
