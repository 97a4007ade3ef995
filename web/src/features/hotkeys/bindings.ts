import type { HotkeyBinding } from '../../host/commands';
import { translate } from '../../i18n';
import { toolName } from '../../tools/labels';
import { findTool, toolList, type ToolInfo } from '../../tools/registry';

export type { HotkeyBinding } from '../../host/commands';

/** The tools whose shortcut rewrites the clipboard in place; any other brings the main window up. */
export const instantToolIds: ReadonlySet<string> = new Set(['dedupe', 'trim', 'json', 'base64', 'url', 'password']);

/** Every tool but the hotkey panel itself, in registry order. */
export const hotkeyToolChoices: readonly ToolInfo[] = toolList.filter((tool) => tool.id !== 'hotkey');

export function bindingToolName(toolId: string): string {
  const tool = findTool(toolId);
  return tool ? toolName(tool) : translate('panel.hotkey.toolRemoved', { id: toolId });
}

export function bindingBehavior(toolId: string): string {
  return translate(instantToolIds.has(toolId) ? 'panel.hotkey.behavior.ops' : 'panel.hotkey.behavior.wake');
}

/** The bindings of a `hotkey_list` answer; anything else counts as none. */
export function asBindings(answer: unknown): HotkeyBinding[] {
  return Array.isArray(answer) ? (answer as HotkeyBinding[]) : [];
}
