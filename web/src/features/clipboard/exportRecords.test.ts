import { createElement } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setLang } from '../../host/lang';
import { PageDialogHost } from '../../kit/pageDialogs';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../testing/fakeBridge';
import { cleanup, click, render, settle, textOf } from '../../testing/render';
import { exportDocument, exportFileName, exportRecords } from './exportRecords';
import type { ClipItem } from './types';

const at = (y: number, m: number, d: number, h: number, min: number) => new Date(y, m - 1, d, h, min).getTime();

const items: ClipItem[] = [
  { text: 'const a = "```";\nline two', ts: at(2024, 3, 11, 9, 5) },
  { text: 'https://example.com', ts: at(2023, 12, 31, 23, 59) },
];

describe('export document', () => {
  afterEach(() => setLang('zh'));

  it('writes the head and each record in a text block, unescaped', () => {
    expect(exportDocument(items, at(2024, 3, 11, 10, 7))).toBe(
      [
        '# 岚舟 · 记录导出',
        '',
        '导出时间：2024-03-11 10:07',
        '记录条数：2',
        '',
        '---',
        '',
        '## 1. 2024-03-11 09:05',
        '',
        '```text',
        'const a = "```";',
        'line two',
        '```',
        '',
        '## 2. 2023-12-31 23:59',
        '',
        '```text',
        'https://example.com',
        '```',
        '',
      ].join('\n'),
    );
  });

  it('follows the language', () => {
    setLang('en');
    expect(exportDocument([], at(2024, 1, 2, 3, 4))).toBe('# Tavrin · Exported items\n\nExported at: 2024-01-02 03:04\nItems: 0\n\n---\n\n');
  });

  it('names the file by the local date and time', () => {
    expect(exportFileName(at(2024, 3, 1, 7, 8))).toBe('records-20240301-0708.md');
  });
});

describe('exportRecords', () => {
  let bridge: FakeBridge;

  beforeEach(() => {
    bridge = installFakeBridge();
    render(createElement(PageDialogHost));
  });

  afterEach(() => {
    cleanup();
    removeFakeBridge();
  });

  /** The notices the export showed in the program's dialog, "title | text (error)", each closed in turn. */
  async function shownNotices(): Promise<string[]> {
    const seen: string[] = [];
    await settle();
    for (let dialog = document.querySelector('[role="alertdialog"]'); dialog; dialog = document.querySelector('[role="alertdialog"]')) {
      const error = dialog.querySelector('.dialog-icon.is-danger') ? ' (error)' : '';
      seen.push(`${textOf(dialog.querySelector('.dialog-title'))} | ${textOf(dialog.querySelector('.dialog-text'))}${error}`);
      click(dialog.querySelector('button'));
      await settle();
    }
    return seen;
  }

  it('writes nothing for an empty history', async () => {
    expect(await exportRecords([])).toBeUndefined();
    expect(bridge.calls).toEqual([]);
    expect(await shownNotices()).toEqual(['导出记录 | 还没有记录，没有可导出的内容。']);
  });

  it('saves through save_export and reports the path', async () => {
    bridge.answer('save_export', '/data/exports/records.md');
    expect(await exportRecords(items)).toBe('/data/exports/records.md');
    const [args] = bridge.callsOf('save_export');
    expect(args.name).toMatch(/^records-\d{8}-\d{4}\.md$/);
    expect(args.text).toContain('## 2. 2023-12-31 23:59');
    expect(await shownNotices()).toEqual(['导出记录 | 已导出 2 条记录到：\n/data/exports/records.md']);
  });

  it('reports a failure with its text', async () => {
    bridge.fail('save_export', '写入失败：磁盘已满');
    expect(await exportRecords(items)).toBeUndefined();
    expect(await shownNotices()).toEqual(['导出记录 | 导出失败：写入失败：磁盘已满 (error)']);
  });
});
