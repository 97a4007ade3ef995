import { answerFields, answeredOk, callEngine, summarizeEngineResult } from './engine';
import { guardWindow } from './sensitiveWindows';
import { decimal, numberArg, optionArg, roundHalfUp, textArg, type ToolArgs } from './toolArgs';
import { goOnUnlessStopped, missingWindow, readWindow, type ToolContext, type ToolResult } from './toolTypes';
import { flowFilePath, writeTextFile } from './workFiles';

// computer_act: one action on a window. Every action names its window and passes the
// sensitive-window rule first.

const said = (text: string): ToolResult => ({ text });

const whole = (value: number) => decimal(roundHalfUp(value));

async function summaryOf(args: readonly string[], timeoutMs: number): Promise<ToolResult> {
  return said(summarizeEngineResult(await callEngine(args, timeoutMs)));
}

/** Brings the window forward; the answer is returned when it did not say ok, and nothing is sent after it. */
async function focusFirst(win: string, context: ToolContext): Promise<ToolResult | null> {
  const focus = await callEngine(['focus', '--window', win], 15000);
  if (!answeredOk(focus)) return said(summarizeEngineResult(focus));
  goOnUnlessStopped(context);
  return null;
}

function scrollFlow(win: string, args: ToolArgs): string {
  const delta = numberArg(args, 'delta') ?? -3;
  const times = numberArg(args, 'times') ?? 1;
  return `window ${win}\nfocus\nscroll delta=${decimal(delta)} times=${decimal(times)}\n`;
}

/** The click's target options, or null when it names none. */
function clickTarget(args: ToolArgs): string[] | null {
  const cell = textArg(args, 'cell').trim();
  if (cell !== '') return ['--cell', cell];
  const id = numberArg(args, 'id');
  if (id !== undefined) return ['--id', decimal(id)];
  const x = numberArg(args, 'x');
  const y = numberArg(args, 'y');
  if (x !== undefined && y !== undefined) return ['--x', whole(x), '--y', whole(y)];
  return null;
}

async function click(win: string, args: ToolArgs): Promise<ToolResult> {
  const target = clickTarget(args);
  if (!target) return said('click 需要 id、cell 或 x/y');
  const command = ['click', '--window', win, ...target];
  const button = textArg(args, 'button');
  if (button !== '') command.push('--button', button);
  const count = optionArg(args, 'count');
  if (count !== undefined) command.push('--count', decimal(count));
  if (args.background === true) command.push('--bg');
  const fingerprint = textArg(args, 'expectedFingerprint');
  if (fingerprint !== '') command.push('--expectFingerprint', fingerprint);
  const answer = await callEngine(command, 30000);
  const summary = summarizeEngineResult(answer);
  if (args.verify !== true || answerFields(answer).ok === false) return said(summary);
  const check = await callEngine(['verify', '--window', win, '--json'], 20000);
  return said(`点击：${summary}\n核验：${summarizeEngineResult(check)}`);
}

export async function computerAct(args: ToolArgs, context: ToolContext): Promise<ToolResult> {
  const window = readWindow(args);
  if ('refusal' in window) return window.refusal;
  const { win } = window;
  if (win === '') return said(missingWindow);
  await guardWindow(win);
  goOnUnlessStopped(context);
  switch (textArg(args, 'action')) {
    case 'focus':
      return summaryOf(['focus', '--window', win], 15000);
    case 'wait': {
      const condition = textArg(args, 'condition') || 'exists';
      const timeout = numberArg(args, 'timeout') ?? 8000;
      return summaryOf(['wait', '--window', win, '--for', condition, '--timeout', decimal(timeout)], timeout + 8000);
    }
    case 'type': {
      const text = textArg(args, 'text');
      if (text === '') return said('type 需要 text 参数');
      return (await focusFirst(win, context)) ?? summaryOf(['type', '--text', text], 30000);
    }
    case 'key': {
      const combo = textArg(args, 'combo');
      if (combo === '') return said('key 需要 combo 参数');
      return (await focusFirst(win, context)) ?? summaryOf(['key', '--combo', combo], 15000);
    }
    case 'move': {
      const x = numberArg(args, 'x');
      const y = numberArg(args, 'y');
      if (x === undefined || y === undefined) return said('move 需要 x 和 y');
      return summaryOf(['move', '--x', whole(x), '--y', whole(y)], 15000);
    }
    case 'drag': {
      const [x1, y1, x2, y2] = ['x1', 'y1', 'x2', 'y2'].map((key) => numberArg(args, key));
      if (x1 === undefined || y1 === undefined || x2 === undefined || y2 === undefined) return said('drag 需要 x1、y1、x2、y2');
      return summaryOf(['drag', '--x1', whole(x1), '--y1', whole(y1), '--x2', whole(x2), '--y2', whole(y2), '--window', win], 30000);
    }
    case 'scroll': {
      const flow = flowFilePath(context.workdir);
      await writeTextFile(flow, scrollFlow(win, args));
      goOnUnlessStopped(context);
      return summaryOf(['run', '--flow', flow], 45000);
    }
    default:
      return click(win, args);
  }
}
