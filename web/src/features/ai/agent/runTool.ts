import { computerAct } from './actTool';
import { computerRun, computerWindows, readImage } from './otherTools';
import { computerCheck, computerLook, computerScan, computerVerify, computerVision } from './sightTools';
import type { ToolArgs } from './toolArgs';
import type { ToolContext, ToolResult } from './toolTypes';

type Tool = (args: ToolArgs, context: ToolContext) => Promise<ToolResult>;

const tools: Readonly<Record<string, Tool>> = {
  computer_windows: computerWindows,
  computer_scan: computerScan,
  computer_act: computerAct,
  computer_verify: computerVerify,
  computer_vision: computerVision,
  computer_check: computerCheck,
  computer_look: computerLook,
  computer_run: computerRun,
  read_image: readImage,
};

/**
 * Carries out one tool call of the model. Unusable arguments answer as ordinary texts the model
 * can correct; engine failures, refused windows and failed writes reject.
 */
export function runTool(name: string, args: ToolArgs, context: ToolContext): Promise<ToolResult> {
  const tool = Object.prototype.hasOwnProperty.call(tools, name) ? tools[name] : undefined;
  if (!tool) return Promise.resolve({ text: `未知工具：${name}` });
  return tool(args, context);
}
