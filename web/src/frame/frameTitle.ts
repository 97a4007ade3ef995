import { translate } from '../i18n';
import { categoryShortLabel, toolName } from '../tools/labels';
import type { ClipItem } from '../tools/mainScreens';
import { findTool, toolList, type ToolId } from '../tools/registry';
import type { ScreenId } from './mainStart';

export interface FrameTitle {
  title: string;
  subtitle: string;
}

function sameLocalDay(ts: number, now: Date): boolean {
  const day = new Date(ts);
  return day.getFullYear() === now.getFullYear() && day.getMonth() === now.getMonth() && day.getDate() === now.getDate();
}

export function todayCount(items: readonly ClipItem[], now: Date): number {
  return items.filter((item) => sameLocalDay(item.ts, now)).length;
}

/** The title bar's title and subtitle for what the window shows. */
export function frameTitle(
  view: { screen: ScreenId; record: ClipItem | null; tool: ToolId | null },
  items: readonly ClipItem[],
  /** The label of the kind of a record's text. */
  kindLabelOf: (text: string) => string,
  now: Date = new Date(),
): FrameTitle {
  if (view.record) {
    const text = view.record.text;
    const counts = translate('shell.sub.charsLines', { chars: text.length, lines: text.split('\n').length });
    return { title: translate('shell.title.item'), subtitle: `${kindLabelOf(text)} · ${counts}` };
  }
  const tool = view.tool ? findTool(view.tool) : undefined;
  if (tool) {
    return { title: translate('shell.title.tools'), subtitle: `${toolName(tool)} · ${categoryShortLabel(tool.category)}` };
  }
  const title = translate(`shell.title.${view.screen}`);
  switch (view.screen) {
    case 'clipboard':
      return { title, subtitle: translate('shell.sub.clipboard', { today: todayCount(items, now), total: items.length }) };
    case 'tools':
      return { title, subtitle: translate('shell.sub.tools', { n: toolList.length }) };
    default:
      return { title, subtitle: translate(`shell.sub.${view.screen}`) };
  }
}
