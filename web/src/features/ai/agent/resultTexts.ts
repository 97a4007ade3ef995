import { answerFields, type EngineAnswer } from './engine';
import { decimal, fieldOf, fieldText } from './toolArgs';
import type { WindowEntry } from './windowList';

// The texts the tools hand back to the model. They are Chinese only: the model reads them.

const listedWindows = 60;
const listedCandidates = 80;

function frameText(frame: unknown): string {
  const at = (key: string) => fieldText(fieldOf(frame, key));
  return `${at('w')}x${at('h')} @ ${at('x')},${at('y')}`;
}

/** The listing of computer_windows, filtered by title or process. */
export function windowListText(windows: readonly WindowEntry[], filterArg: string): string {
  const filter = filterArg.trim().toLowerCase();
  const kept = windows.filter(
    (entry) => fieldText(entry.title).toLowerCase().includes(filter) || fieldText(entry.process).toLowerCase().includes(filter),
  );
  if (kept.length === 0) return filter === '' ? '没有可见窗口' : `没有标题或进程包含「${filter}」的窗口`;
  const lines = kept.slice(0, listedWindows).map((entry) => {
    const minimized = entry.minimized === true ? '[最小化] ' : '';
    return `hwnd=${fieldText(entry.hwnd)} ${fieldText(entry.process)} ${minimized}${fieldText(entry.title)} (${frameText(entry.frame)})`;
  });
  return `共 ${kept.length} 个窗口：\n${lines.join('\n')}`;
}

/** The candidate table of computer_scan with its quality warnings. */
export function scanText(answer: EngineAnswer): string {
  const fields = answerFields(answer);
  const window = fields.window;
  const capability = fields.capability;
  const candidates = Array.isArray(fields.candidates) ? fields.candidates : [];
  const n = candidates.length;
  const uiaUsable = fieldOf(capability, 'uiaUsable') === true;
  const ocrWords = fieldOf(capability, 'ocrWords');
  const lines = [
    `窗口：${fieldText(fieldOf(window, 'title'))}（hwnd=${fieldText(fieldOf(window, 'hwnd'))}，${frameText(fieldOf(window, 'frame'))}）`,
    `能力：uia=${uiaUsable ? '可用' : '不可用'}（${fieldText(fieldOf(capability, 'uiaNodes'))} 节点） ocr=${fieldText(ocrWords)} 词 表格=${
      fieldOf(capability, 'tableDetected') === true ? '有' : '无'
    }`,
    `候选 ${n} 个（点击只用 #id）`,
  ];
  for (const candidate of candidates.slice(0, listedCandidates)) {
    const at = (key: string) => fieldText(fieldOf(candidate, key));
    const screen = fieldOf(candidate, 'screen');
    const on = (key: string) => fieldText(fieldOf(screen, key));
    const text = at('text');
    lines.push(`  #${at('id')} ${at('channel')}/${at('kind')}${text === '' ? '' : ` "${text}"`} 中心=(${on('cx')},${on('cy')}) ${on('w')}x${on('h')}`);
  }
  if (n > listedCandidates) lines.push(`  …还有 ${n - listedCandidates} 个候选`);
  const warnings: string[] = [];
  if (n === 0) warnings.push('一个候选都没有');
  if (!uiaUsable && n < 8) warnings.push(`UIA 不可用且只有 ${n} 个候选`);
  if (typeof ocrWords === 'number' && ocrWords < 10 && n < 20) warnings.push(`OCR 只认出 ${decimal(ocrWords)} 个词`);
  let text = lines.join('\n');
  if (warnings.length > 0) {
    text += `\n⚠ 扫描质量差（${warnings.join('；')}）。候选里没有你要点的东西时，别重扫也别猜坐标，直接用 computer_vision 逐格定位。`;
  }
  return text;
}

/** The grid of computer_vision's cells mode and how to go on from it. */
export function visionText(answer: EngineAnswer): string {
  const fields = answerFields(answer);
  const cells = Array.isArray(fields.cells) ? fields.cells.length : 0;
  const path = fieldText(fields.path);
  const next =
    path !== ''
      ? `当前路径 ${path}：更准就传 path="${path}.<编号>"，够准了就 computer_act {x,y}`
      : '选好格子后：继续放大传 path="编号"；够准了 computer_act {x,y}';
  return [
    `第 ${fieldText(fields.level)} 级：${fieldText(fields.cols)} 列 × ${fieldText(fields.rows)} 行，共 ${cells} 格`,
    '每格左上角印着 #编号、x,y WxH 和中心点（都是屏幕绝对坐标）。坐标一律读图上的数字，不要目测像素。',
    next,
  ].join('\n');
}

/** What computer_check found at a point; x and y as the arguments gave them. */
export function checkText(answer: EngineAnswer, x: number, y: number): string {
  const fields = answerFields(answer);
  const covered = fields.covered === true ? `是（${fieldText(fields.coveredBy)}）` : '否';
  let text = `坐标 (${decimal(x)}, ${decimal(y)})：在窗口内=${fields.inside === false ? '否' : '是'}，被遮挡=${covered}`;
  const candidate = fields.candidate;
  if (candidate !== null && typeof candidate === 'object' && !Array.isArray(candidate)) {
    text += `\n命中候选 #${fieldText(fieldOf(candidate, 'id'))} ${fieldText(fieldOf(candidate, 'text'))} → 直接 computer_act {id} 更稳`;
  }
  return text;
}

/** Where computer_look's screenshot lies on the screen. */
export function screenshotText(answer: EngineAnswer): string {
  const fields = answerFields(answer);
  const [w, h, x, y] = ['w', 'h', 'x', 'y'].map((key) => fieldText(fields[key]));
  return `截图 ${w}x${h}，左上角在屏幕 (${x},${y})；图内像素 (px,py) 对应屏幕 (${x}+px, ${y}+py)`;
}
