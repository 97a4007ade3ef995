import { fileInfo } from '../../../kit/files';
import { callEngine, summarizeEngineResult } from './engine';
import { baseName, formatImageSize, imageFileLimit, isImagePath, loadImageForModel } from './images';
import { windowListText } from './resultTexts';
import { controlCharacterRefusal, guardWindow, holdsControlCharacter } from './sensitiveWindows';
import { textArg, type ToolArgs } from './toolArgs';
import { goOnUnlessStopped, type ToolContext, type ToolResult } from './toolTypes';
import { listWindowsCached } from './windowList';
import { flowFilePath, writeTextFile } from './workFiles';

// computer_windows, computer_run and read_image.

const said = (text: string): ToolResult => ({ text });

/** The visible windows; no sensitive-window rule, so the model sees what it must leave alone. */
export async function computerWindows(args: ToolArgs): Promise<ToolResult> {
  return said(windowListText(await listWindowsCached(), textArg(args, 'filter')));
}

// A carriage return ends a line as well as a line feed does, so no window line hides behind one.
const lineBreak = /\r\n|\r|\n/;
const bareClick = /^\s*click\s+x=/;
const windowLine = /^\s*window\s(.*)$/i;

/** A script of engine steps, run at once from a flow file. */
export async function computerRun(args: ToolArgs, context: ToolContext): Promise<ToolResult> {
  const script = textArg(args, 'script').trim();
  if (script === '') return said('缺少 script');
  const lines = script.split(lineBreak);
  if (lines.some((line) => bareClick.test(line))) {
    return said('脚本里的裸坐标点击被拦下了：改用 click find=text:… 或 click id=…（坐标由引擎算）。');
  }
  for (const line of lines) {
    const match = windowLine.exec(line);
    if (!match) continue;
    const window = match[1].trim();
    if (holdsControlCharacter(window)) return said(controlCharacterRefusal);
    await guardWindow(window);
  }
  const flow = flowFilePath(context.workdir);
  await writeTextFile(flow, script.endsWith('\n') ? script : `${script}\n`);
  goOnUnlessStopped(context);
  return said(summarizeEngineResult(await callEngine(['run', '--flow', flow], 90000)));
}

async function sizeOf(path: string): Promise<number | undefined> {
  try {
    const { size } = await fileInfo(path);
    return typeof size === 'number' && Number.isFinite(size) ? size : undefined;
  } catch {
    return undefined;
  }
}

/** A local image for the model to see, up to 24 MiB. */
export async function readImage(args: ToolArgs): Promise<ToolResult> {
  const path = textArg(args, 'path').trim();
  if (path === '') return said('缺少 path 参数');
  const name = baseName(path);
  if (!isImagePath(path)) return said(`读图失败：${name} 不是图片文件`);
  const size = await sizeOf(path);
  if (size !== undefined && size > imageFileLimit) {
    return said(`读图失败：${name} 有 ${formatImageSize(size)}，超过 ${formatImageSize(imageFileLimit)} 的上限`);
  }
  const image = await loadImageForModel(path);
  if (image === undefined) return said(`读图失败：打不开 ${name}（路径不对，或者不是浏览器能解码的图片）`);
  return { text: `图片 ${name}（${size === undefined ? '大小未知' : formatImageSize(size)}，已缩放送上看画面）`, image };
}
