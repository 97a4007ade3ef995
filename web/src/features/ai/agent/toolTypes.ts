import { translate } from '../../../i18n';
import { controlCharacterRefusal, holdsControlCharacter } from './sensitiveWindows';
import { textArg, type ToolArgs } from './toolArgs';

/** What a tool call may use: the engine's work folder and whether the user stopped the run. */
export interface ToolContext {
  workdir: string;
  stopped: () => boolean;
}

/** A tool's answer for the model: a Chinese text and, for pictures, a JPEG data URL. */
export interface ToolResult {
  text: string;
  image?: string;
}

/** Ends a call that has steps left once the user stopped the run, before its next step drives the engine. */
export function goOnUnlessStopped(context: ToolContext): void {
  if (context.stopped()) throw new Error(translate('shell.ai.stopped'));
}

export const missingWindow = '缺少 window 参数';

/**
 * The window argument trimmed, or the refusal of one that holds a control character (it could
 * end a line of a flow file and start another).
 */
export function readWindow(args: ToolArgs): { win: string } | { refusal: ToolResult } {
  const raw = textArg(args, 'window');
  if (holdsControlCharacter(raw)) return { refusal: { text: controlCharacterRefusal } };
  return { win: raw.trim() };
}
