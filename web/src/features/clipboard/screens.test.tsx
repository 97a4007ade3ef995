import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang, startLang } from '../../host/lang';
import { installFakeBridge, removeFakeBridge } from '../../testing/fakeBridge';
import { cleanup, click, render, settle, textOf } from '../../testing/render';
import { ClipboardScreen } from './ClipboardScreen';
import { favoritesKey } from './favorites';
import { RecordView } from './RecordView';
import type { ClipItem } from './types';

// Noon today, so that every record lies on today's date.
const now = new Date().setHours(12, 0, 0, 0);
const items: ClipItem[] = [
  { text: 'git status', ts: now - 1000 },
  { text: 'https://example.com/a', ts: now - 2000 },
  { text: ' \n\t ', ts: now - 3000 },
  { text: '{"a": [1, 2]}', ts: now - 4000 },
  { text: 'Shopping list: milk', ts: now - 5000 },
];

beforeEach(() => {
  localStorage.clear();
  installFakeBridge().answer('set_lang', null);
  startLang();
  setLang('zh');
});

afterEach(() => {
  vi.useRealTimers();
  cleanup();
  removeFakeBridge();
});

const cells = (container: HTMLElement, selector: string) => Array.from(container.querySelectorAll(selector), (cell) => cell.textContent);
const noop = () => undefined;

describe('ClipboardScreen', () => {
  it('shows the three newest, the sheet with kinds, and opens a record', () => {
    const onOpen = vi.fn();
    const { container } = render(<ClipboardScreen items={items} query="" onOpen={onOpen} />);
    expect(cells(container, '.clip-recent-kind')).toEqual(['代码', '链接', '文本']);
    expect(cells(container, '.clip-recent-text')).toEqual(['git status', 'https://example.com/a', '（空白内容）']);
    expect(cells(container, '.clip-rows .clip-row-kind')).toEqual(['代码', '链接', '文本', 'JSON', '文本']);
    expect(cells(container, '.clip-rows .clip-row-num')).toEqual(['10', '21', '4', '13', '19']);
    expect(textOf(container.querySelector('.clip-sheet-count'))).toBe('5 条 · 最多保留 200 条');
    click(container.querySelectorAll('.clip-rows .clip-row')[3]);
    expect(onOpen).toHaveBeenCalledWith(items[3]);
  });

  it('narrows by filter and query, and keeps the filter across new records', () => {
    const { container, rerender } = render(<ClipboardScreen items={items} query="" onOpen={noop} />);
    const filter = (label: string) => Array.from(container.querySelectorAll('.clip-filter')).find((b) => b.textContent === label) ?? null;
    expect(cells(container, '.clip-filter')).toEqual(['全部', '文本', '代码', '链接', '路径', '颜色']);
    click(filter('代码'));
    expect(cells(container, '.clip-rows .clip-row-kind')).toEqual(['代码', 'JSON']);
    expect(filter('代码')?.getAttribute('aria-pressed')).toBe('true');
    rerender(<ClipboardScreen items={[{ text: 'select 1', ts: now }, ...items]} query=" STATUS " onOpen={noop} />);
    expect(cells(container, '.clip-rows .clip-row-text')).toEqual(['git status']);
    click(filter('颜色'));
    expect(cells(container, '.clip-recent')).toEqual(['这一类还没有记录']);
    expect(textOf(container.querySelector('.clip-empty'))).toBe('没有匹配的记录');
  });

  it('tells an empty history while recording from a paused one', () => {
    const onEnable = vi.fn();
    const { container, rerender } = render(<ClipboardScreen items={[]} query="" onOpen={noop} />);
    expect(textOf(container.querySelector('.clip-empty'))).toBe('还没有记录，复制点什么试试');
    expect(container.querySelector('.clip-primary-btn')).toBeNull();
    expect(cells(container, '.clip-recent')).toEqual(['复制点什么，它就会出现在这里']);
    rerender(<ClipboardScreen items={[]} query="" onOpen={noop} enabled={false} onEnable={onEnable} />);
    expect(textOf(container.querySelector('.clip-empty'))).toBe('剪贴板记录已暂停，所以复制不会被记下来开启记录');
    expect(textOf(container.querySelector('.clip-foot-right'))).toContain('已暂停 · 不记录');
    click(container.querySelector('.clip-primary-btn'));
    expect(onEnable).toHaveBeenCalledTimes(1);
  });

  it('offers to start recording only while it is off', () => {
    const onEnable = vi.fn();
    const { container, rerender } = render(<ClipboardScreen items={[]} query="" onOpen={noop} enabled onEnable={onEnable} />);
    expect(textOf(container.querySelector('.clip-empty'))).toBe('还没有记录，复制点什么试试');
    expect(container.querySelector('.clip-primary-btn')).toBeNull();
    rerender(<ClipboardScreen items={[]} query="" onOpen={noop} enabled={false} onEnable={onEnable} />);
    expect(textOf(container.querySelector('.clip-primary-btn'))).toBe('开启记录');
    rerender(<ClipboardScreen items={[]} query="" onOpen={noop} enabled={false} />);
    expect(container.querySelector('.clip-primary-btn')).toBeNull();
  });

  it('fills the gauge at the capacity and beyond, and sums the footer', () => {
    const many = Array.from({ length: 250 }, (_, i) => ({ text: `item ${i}`, ts: now - i }));
    const { container } = render(<ClipboardScreen items={many} query="" onOpen={noop} />);
    expect(textOf(container.querySelector('.clip-gauge .progress-ring-center'))).toBe('250已用 100%');
    expect(textOf(container.querySelector('.clip-room'))).toBe('还能再存 0 条，满了自动丢最旧的');
    expect(textOf(container.querySelector('.clip-sheet-foot'))).toMatch(/^共 250 条今天 \d+ 条占用 1\.\d KB/);
  });
});

describe('RecordView', () => {
  const copy = vi.fn<(text: string) => Promise<boolean>>();

  it('groups the list by day, marks the open record and tells its place', () => {
    const older: ClipItem = { text: 'older', ts: new Date(2020, 0, 5, 12).getTime() };
    const all = [...items, older];
    const { container, rerender } = render(<RecordView item={items[1]} items={all} onSelect={noop} onCopy={copy} />);
    expect(cells(container, '.clip-day-head')).toEqual(['今天 · 5 条67 字', '1 月 5 日 · 1 条5 字']);
    expect(cells(container, '.clip-row.is-current .clip-row-text')).toEqual(['https://example.com/a']);
    expect(textOf(container.querySelector('.clip-sheet-foot'))).toContain('当前这条在第 2 条');
    expect(cells(container, '.clip-filter')).toEqual(['全部', '文本', '代码', '链接']);
    rerender(<RecordView item={items[1]} items={[items[0]]} onSelect={noop} onCopy={copy} />);
    expect(textOf(container.querySelector('.clip-sheet-foot'))).toContain('当前这条在第 0 条');
    // The detail still shows the given record.
    expect(textOf(container.querySelector('.clip-code'))).toBe('https://example.com/a');
  });

  it('shows the facts of the record', () => {
    const record: ClipItem = { text: 'line one\nline two', ts: new Date(2024, 2, 11, 9, 5).getTime() };
    const { container } = render(<RecordView item={record} items={[record, ...items]} onSelect={noop} onCopy={copy} />);
    expect(textOf(container.querySelector('.clip-detail-meta'))).toMatch(/^2024-03-11 09:05 · /);
    expect(cells(container, '.clip-fact dd')).toEqual(['09:05', '2', '6917 dbef', '3 条']);
    expect(textOf(container.querySelector('.clip-detail-row:last-child .clip-detail-note'))).toBe(
      '同类占 50% · 写回系统剪贴板时不会重复记录自己',
    );
  });

  it('shares one favourite mark among records of equal text and stores it', () => {
    localStorage.setItem(favoritesKey, '{"not": "a list"}');
    const twin: ClipItem = { text: 'git status', ts: now - 99_000 };
    const first = render(<RecordView item={items[0]} items={[...items, twin]} onSelect={noop} onCopy={copy} />);
    expect(localStorage.getItem(favoritesKey)).toBe('[]');
    const box = first.container.querySelector<HTMLInputElement>('.clip-fav-toggle input');
    expect(box?.getAttribute('aria-label')).toBe('收藏这条记录');
    click(box);
    expect(box?.checked).toBe(true);
    expect(box?.getAttribute('aria-label')).toBe('取消收藏这条记录');
    expect(cells(first.container, '.clip-fav-reel-track span')).toEqual(['0', '1']);
    expect(JSON.parse(localStorage.getItem(favoritesKey) ?? '')).toHaveLength(1);
    first.unmount();

    const second = render(<RecordView item={twin} items={[twin]} onSelect={noop} onCopy={copy} />);
    expect(second.container.querySelector<HTMLInputElement>('.clip-fav-toggle input')?.checked).toBe(true);
    expect(textOf(second.container.querySelector('.clip-fav-text'))).toBe('已收藏');
  });

  it('copies back and shows the done state for 1800 ms, ignoring clicks meanwhile', async () => {
    vi.useFakeTimers();
    copy.mockReset();
    copy.mockResolvedValueOnce(false).mockResolvedValue(true);
    const { container } = render(<RecordView item={items[1]} items={items} onSelect={noop} onCopy={copy} />);
    const button = container.querySelector('.clip-copy-morph');
    click(button);
    await settle();
    expect(copy).toHaveBeenCalledWith('https://example.com/a');
    expect(textOf(button)).toBe('复制到剪贴板');
    click(button);
    await settle();
    expect(textOf(button)).toBe('已复制');
    expect(button?.getAttribute('aria-label')).toBe('已复制');
    click(button);
    await settle();
    expect(copy).toHaveBeenCalledTimes(2);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(1800);
    });
    expect(textOf(button)).toBe('复制到剪贴板');
  });
});
