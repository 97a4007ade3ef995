import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang } from '../../host/lang';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../testing/fakeBridge';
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
  let alerts: string[];

  beforeEach(() => {
    bridge = installFakeBridge();
    alerts = [];
    vi.spyOn(window, 'alert').mockImplementation((message?: unknown) => {
      alerts.push(String(message));
    });
  });

  afterEach(() => {
    vi.restoreAllMocks();
    removeFakeBridge();
  });

  it('writes nothing for an empty history', async () => {
    expect(await exportRecords([])).toBeUndefined();
    expect(bridge.calls).toEqual([]);
    expect(alerts).toEqual(['还没有记录，没有可导出的内容。']);
  });

  it('saves through save_export and reports the path', async () => {
    bridge.answer('save_export', '/data/exports/records.md');
    expect(await exportRecords(items)).toBe('/data/exports/records.md');
    const [args] = bridge.callsOf('save_export');
    expect(args.name).toMatch(/^records-\d{8}-\d{4}\.md$/);
    expect(args.text).toContain('## 2. 2023-12-31 23:59');
    expect(alerts).toEqual(['已导出 2 条记录到：\n/data/exports/records.md']);
  });

  it('reports a failure with its text', async () => {
    bridge.fail('save_export', '写入失败：磁盘已满');
    expect(await exportRecords(items)).toBeUndefined();
    expect(alerts).toEqual(['导出失败：写入失败：磁盘已满']);
  });
});
