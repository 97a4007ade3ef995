import { answerFields, answeredOk, callEngine, summarizeEngineResult } from './engine';
import { loadImageForModel } from './images';
import { checkText, scanText, screenshotText, visionText } from './resultTexts';
import { guardWindow } from './sensitiveWindows';
import { decimal, fieldText, numberArg, optionArg, roundHalfUp, textArg, type ToolArgs } from './toolArgs';
import { missingWindow, readWindow, type ToolContext, type ToolResult } from './toolTypes';
import { workImagePath } from './workFiles';

// The tools that look at the screen: scan, vision, check and look. Each leaves its picture in the
// work folder and hands it to the model scaled down.

const said = (text: string): ToolResult => ({ text });

const whole = (value: number) => decimal(roundHalfUp(value));

async function withImage(text: string, path: string): Promise<ToolResult> {
  const image = await loadImageForModel(path);
  return image === undefined ? { text } : { text, image };
}

function pushOption(command: string[], flag: string, value: number | undefined): void {
  if (value !== undefined) command.push(flag, decimal(value));
}

export async function computerScan(args: ToolArgs, context: ToolContext): Promise<ToolResult> {
  const window = readWindow(args);
  if ('refusal' in window) return window.refusal;
  const { win } = window;
  if (win === '') return said(missingWindow);
  await guardWindow(win);
  const path = workImagePath(context.workdir, 'overlay');
  const command = ['scan', '--window', win, '--json', '--overlay', path];
  const channels = textArg(args, 'channels');
  if (channels !== '') command.push('--channels', channels);
  const answer = await callEngine(command, 45000);
  if (!answeredOk(answer)) return said(`扫描失败：${summarizeEngineResult(answer)}`);
  return withImage(scanText(answer), path);
}

export async function computerVerify(args: ToolArgs): Promise<ToolResult> {
  const window = readWindow(args);
  if ('refusal' in window) return window.refusal;
  const { win } = window;
  if (win === '') return said(missingWindow);
  await guardWindow(win);
  return said(summarizeEngineResult(await callEngine(['verify', '--window', win, '--json'], 20000)));
}

export async function computerVision(args: ToolArgs, context: ToolContext): Promise<ToolResult> {
  const window = readWindow(args);
  if ('refusal' in window) return window.refusal;
  const { win } = window;
  const mode = textArg(args, 'mode');
  if (mode === 'zoom' || mode === 'grid') {
    if (win === '') return said('grid / zoom 需要 window 参数');
    await guardWindow(win);
    let command: string[];
    let path: string;
    if (mode === 'zoom') {
      const c = numberArg(args, 'c');
      const r = numberArg(args, 'r');
      if (c === undefined || r === undefined) return said('zoom 需要 c 和 r');
      path = workImagePath(context.workdir, 'vision');
      command = ['zoom', '--c', decimal(c), '--r', decimal(r), '--out', path];
      pushOption(command, '--sub', optionArg(args, 'sub'));
    } else {
      path = workImagePath(context.workdir, 'vision');
      command = ['grid', '--window', win, '--out', path];
      pushOption(command, '--cols', optionArg(args, 'cols'));
      pushOption(command, '--rows', optionArg(args, 'rows'));
    }
    const answer = await callEngine(command, 45000);
    const summary = summarizeEngineResult(answer);
    if (!answeredOk(answer)) return said(`${mode === 'zoom' ? '放大失败' : '网格失败'}：${summary}`);
    return withImage(summary, path);
  }
  if (win !== '') await guardWindow(win);
  const path = workImagePath(context.workdir, 'vision');
  const command = ['vision', '--out', path, ...(win !== '' ? ['--window', win] : ['--desktop'])];
  for (const key of ['path', 'rect', 'mark']) {
    const value = textArg(args, key);
    if (value !== '') command.push(`--${key}`, value);
  }
  pushOption(command, '--cells', optionArg(args, 'cells'));
  const cols = optionArg(args, 'cols');
  const rows = optionArg(args, 'rows');
  if (cols !== undefined && rows !== undefined) command.push('--cols', decimal(cols), '--rows', decimal(rows));
  pushOption(command, '--scale', optionArg(args, 'scale'));
  const answer = await callEngine(command, 45000);
  if (!answeredOk(answer)) return said(`视觉定位失败：${summarizeEngineResult(answer)}`);
  return withImage(visionText(answer), path);
}

export async function computerCheck(args: ToolArgs, context: ToolContext): Promise<ToolResult> {
  const window = readWindow(args);
  if ('refusal' in window) return window.refusal;
  const { win } = window;
  const x = numberArg(args, 'x');
  const y = numberArg(args, 'y');
  if (x === undefined || y === undefined) return said('check 需要 x 和 y');
  if (win !== '') await guardWindow(win);
  const path = workImagePath(context.workdir, 'check');
  const command = ['check', '--x', whole(x), '--y', whole(y), '--out', path];
  pushOption(command, '--w', optionArg(args, 'w'));
  pushOption(command, '--h', optionArg(args, 'h'));
  command.push(...(win !== '' ? ['--window', win] : ['--desktop']));
  pushOption(command, '--zoom', optionArg(args, 'zoom'));
  const answer = await callEngine(command, 30000);
  if (!answeredOk(answer)) return said(`坐标检验失败：${summarizeEngineResult(answer)}`);
  return withImage(checkText(answer, x, y), path);
}

export async function computerLook(args: ToolArgs, context: ToolContext): Promise<ToolResult> {
  const window = readWindow(args);
  if ('refusal' in window) return window.refusal;
  const { win } = window;
  if (win !== '') await guardWindow(win);
  if (textArg(args, 'mode') === 'text') {
    if (win === '') return said('text 模式需要 window 参数');
    const rect = textArg(args, 'rect').trim();
    if (rect === '') return said('text 模式需要 rect（x,y,w,h）');
    const answer = await callEngine(['read', '--window', win, '--rect', rect, '--json'], 30000);
    if (!answeredOk(answer)) return said(`读取失败：${summarizeEngineResult(answer)}`);
    const read = fieldText(answerFields(answer).text);
    return said(`读到文字：\n${read === '' ? '（该区域没有识别到文字）' : read}`);
  }
  const path = workImagePath(context.workdir, 'shot');
  const command = ['cap', '--out', path];
  if (win !== '') command.push('--window', win);
  const answer = await callEngine(command, 30000);
  if (!answeredOk(answer)) return said(`截图失败：${summarizeEngineResult(answer)}`);
  return withImage(screenshotText(answer), path);
}
