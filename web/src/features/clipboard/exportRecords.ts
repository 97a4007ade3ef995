import { errorText } from '../../host/bridge';
import { saveExport } from '../../host/commands';
import { translate } from '../../i18n';
import { showAlert } from '../../kit/pageDialogs';
import { formatFull } from './timeForms';
import type { ClipItem } from './types';

const fence = '```';

function pad2(value: number): string {
  return String(value).padStart(2, '0');
}

/** The Markdown document of an export: a head, then each record, newest first, in a text block. */
export function exportDocument(items: readonly ClipItem[], exportedAt: number): string {
  const lines = [
    translate('shell.export.title'),
    '',
    translate('shell.export.time') + formatFull(exportedAt),
    translate('shell.export.count') + String(items.length),
    '',
    '---',
    '',
  ];
  items.forEach((item, index) => {
    if (index > 0) lines.push('');
    lines.push(`## ${index + 1}. ${formatFull(item.ts)}`, '', `${fence}text`, item.text, fence);
  });
  return `${lines.join('\n')}\n`;
}

/** "records-YYYYMMDD-HHMM.md" in local time. */
export function exportFileName(exportedAt: number): string {
  const date = new Date(exportedAt);
  const day = `${date.getFullYear()}${pad2(date.getMonth() + 1)}${pad2(date.getDate())}`;
  return `records-${day}-${pad2(date.getHours())}${pad2(date.getMinutes())}.md`;
}

/**
 * Writes all records as one Markdown file into the exports folder of the data folder and tells
 * the user where; resolves to the file's path, or to nothing when no file was written.
 */
export async function exportRecords(items: readonly ClipItem[]): Promise<string | undefined> {
  if (items.length === 0) {
    void showAlert({ title: translate('shell.export.button'), text: translate('shell.export.empty') });
    return undefined;
  }
  const now = Date.now();
  try {
    const path = await saveExport({ name: exportFileName(now), text: exportDocument(items, now) });
    void showAlert({ title: translate('shell.export.button'), text: translate('shell.export.done', { n: items.length, path }) });
    return path;
  } catch (error) {
    void showAlert({ title: translate('shell.export.button'), text: translate('shell.export.failed', { reason: errorText(error) }), error: true });
    return undefined;
  }
}
