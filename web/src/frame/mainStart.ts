import { findTool, type ToolId } from '../tools/registry';

export type ScreenId = 'clipboard' | 'tools' | 'settings' | 'agent' | 'account';

export const screenIds: readonly ScreenId[] = ['clipboard', 'tools', 'settings', 'agent', 'account'];

export function isScreenId(value: unknown): value is ScreenId {
  return typeof value === 'string' && (screenIds as readonly string[]).includes(value);
}

export interface MainStart {
  screen: ScreenId;
  tool: ToolId | null;
}

/**
 * The main window's first screen from its address: `tool` (valid or not) forces the tools
 * screen and opens a known tool; otherwise `screen` when it names a screen, else the clipboard.
 */
export function mainStart(search: string): MainStart {
  const params = new URLSearchParams(search);
  const tool = params.get('tool');
  if (tool !== null) return { screen: 'tools', tool: findTool(tool)?.id ?? null };
  const screen = params.get('screen');
  return { screen: isScreenId(screen) ? screen : 'clipboard', tool: null };
}

/** The `item` parameter: the 1-based place of the clipboard record to open, when it is a positive whole number. */
export function startItem(search: string): number | null {
  const raw = new URLSearchParams(search).get('item');
  if (raw === null || raw.trim() === '') return null;
  const place = Number(raw);
  return Number.isInteger(place) && place > 0 ? place : null;
}
