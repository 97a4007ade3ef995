import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge, removeFakeBridge } from '../../../testing/fakeBridge';
import { FakeEngine, jpegSize, stubPictures, type EngineReply } from '../../../testing/fakeEngine';
import { runTool } from './runTool';
import { forgetWindowList } from './windowList';

const now = 1_765_000_000_000;
const stamp = now.toString(36);
const work = '/data/vorl';
const image = (prefix: string) => `${work}/${prefix}-${stamp}.png`;
const flow = `${work}/flow-${stamp}.txt`;

let engine: FakeEngine;

beforeEach(() => {
  engine = new FakeEngine(installFakeBridge());
  stubPictures();
  forgetWindowList();
  vi.spyOn(Date, 'now').mockReturnValue(now);
});

afterEach(() => {
  removeFakeBridge();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

const context = (workdir = work) => ({ workdir, stopped: () => false });

/** The engine runs of the tool itself: the window list of the sensitive-window rule left out. */
const toolRuns = () => engine.runs.filter((run) => run.args[0] !== 'info').map((run) => [run.args, run.timeoutMs]);

interface CommandCase {
  case: string;
  tool: string;
  args: Record<string, unknown>;
  replies?: Record<string, EngineReply>;
  runs: [string[], number][];
  text: string | RegExp;
  /** The size of the image handed to the model, when there is one. */
  picture?: string;
}

const ok = '{"ok":true}';

const commandCases: CommandCase[] = [
  {
    case: 'scan trims the window, adds the channels and hands over the overlay scaled to 1280',
    tool: 'computer_scan',
    args: { window: ' 记事本 ', channels: 'uia,ocr' },
    runs: [[['scan', '--window', '记事本', '--json', '--overlay', image('overlay'), '--channels', 'uia,ocr'], 45000]],
    text: /^窗口：/,
    picture: '1280x720',
  },
  {
    case: 'a failed scan says what the engine said, without a picture',
    tool: 'computer_scan',
    args: { window: 'w' },
    replies: { scan: { ok: false, code: 'NO_WINDOW', error: '', message: '找不到窗口', hint: 7 } },
    runs: [[['scan', '--window', 'w', '--json', '--overlay', image('overlay')], 45000]],
    text: '扫描失败：NO_WINDOW · 找不到窗口',
  },
  { case: 'scan without a window', tool: 'computer_scan', args: { window: '  ' }, runs: [], text: '缺少 window 参数' },
  { case: 'focus', tool: 'computer_act', args: { window: 'w', action: 'focus' }, runs: [[['focus', '--window', 'w'], 15000]], text: ok },
  {
    case: 'wait gets its own time-out plus 8000 ms',
    tool: 'computer_act',
    args: { window: 'w', action: 'wait', timeout: 2000 },
    runs: [[['wait', '--window', 'w', '--for', 'exists', '--timeout', '2000'], 10000]],
    text: ok,
  },
  {
    case: 'wait with a condition and the default time-out',
    tool: 'computer_act',
    args: { window: 'w', action: 'wait', condition: 'visible', timeout: 'soon' },
    runs: [[['wait', '--window', 'w', '--for', 'visible', '--timeout', '8000'], 16000]],
    text: ok,
  },
  {
    case: 'type focuses first',
    tool: 'computer_act',
    args: { window: 'w', action: 'type', text: '你好 world' },
    runs: [
      [['focus', '--window', 'w'], 15000],
      [['type', '--text', '你好 world'], 30000],
    ],
    text: ok,
  },
  {
    case: 'type sends nothing when the focus failed',
    tool: 'computer_act',
    args: { window: 'w', action: 'type', text: 'secret' },
    replies: { focus: { ok: false, error: '窗口在别的桌面上' } },
    runs: [[['focus', '--window', 'w'], 15000]],
    text: '窗口在别的桌面上',
  },
  {
    case: 'key sends nothing when the focus answer is not ok: true',
    tool: 'computer_act',
    args: { window: 'w', action: 'key', combo: 'ctrl+w' },
    replies: { focus: 'focused, probably' },
    runs: [[['focus', '--window', 'w'], 15000]],
    text: '{"ok":false,"raw":"focused, probably"}',
  },
  {
    case: 'key focuses first',
    tool: 'computer_act',
    args: { window: 'w', action: 'key', combo: 'ctrl+shift+s' },
    runs: [
      [['focus', '--window', 'w'], 15000],
      [['key', '--combo', 'ctrl+shift+s'], 15000],
    ],
    text: ok,
  },
  { case: 'type without text', tool: 'computer_act', args: { window: 'w', action: 'type' }, runs: [], text: 'type 需要 text 参数' },
  { case: 'key without a combination', tool: 'computer_act', args: { window: 'w', action: 'key', combo: '' }, runs: [], text: 'key 需要 combo 参数' },
  {
    case: 'move rounds halves upward, texts read as numbers',
    tool: 'computer_act',
    args: { window: 'w', action: 'move', x: 10.5, y: '-2.5' },
    runs: [[['move', '--x', '11', '--y', '-2'], 15000]],
    text: ok,
  },
  { case: 'move without y', tool: 'computer_act', args: { window: 'w', action: 'move', x: 1, y: 'top' }, runs: [], text: 'move 需要 x 和 y' },
  {
    case: 'drag rounds each point and names the window last',
    tool: 'computer_act',
    args: { window: 'w', action: 'drag', x1: 1.4, y1: 2.6, x2: '3', y2: 4.5 },
    runs: [[['drag', '--x1', '1', '--y1', '3', '--x2', '3', '--y2', '5', '--window', 'w'], 30000]],
    text: ok,
  },
  { case: 'drag with a point missing', tool: 'computer_act', args: { window: 'w', action: 'drag', x1: 1, y1: 2, x2: 3 }, runs: [], text: 'drag 需要 x1、y1、x2、y2' },
  {
    case: 'scroll runs a flow file',
    tool: 'computer_act',
    args: { window: 'w', action: 'scroll', x: 5, y: 6 },
    runs: [[['run', '--flow', flow], 45000]],
    text: ok,
  },
  {
    case: 'a click by cell wins over an id',
    tool: 'computer_act',
    args: { window: 'w', cell: ' 3,4 ', id: 9 },
    runs: [[['click', '--window', 'w', '--cell', '3,4'], 30000]],
    text: ok,
  },
  {
    case: 'a click on id 0',
    tool: 'computer_act',
    args: { window: 'w', action: 'click', id: 0, x: 1, y: 2 },
    runs: [[['click', '--window', 'w', '--id', '0'], 30000]],
    text: ok,
  },
  {
    case: 'a click at rounded coordinates with every option; an unknown action clicks',
    tool: 'computer_act',
    args: { window: 'w', action: 'hover', x: 100.5, y: 199.5, button: 'right', count: 2, background: true, expectedFingerprint: 'fp1' },
    runs: [[['click', '--window', 'w', '--x', '101', '--y', '200', '--button', 'right', '--count', '2', '--bg', '--expectFingerprint', 'fp1'], 30000]],
    text: ok,
  },
  {
    case: 'count 0 and a background that is not true are not given',
    tool: 'computer_act',
    args: { window: 'w', id: 4, count: 0, background: 'yes' },
    runs: [[['click', '--window', 'w', '--id', '4'], 30000]],
    text: ok,
  },
  { case: 'a click with only x', tool: 'computer_act', args: { window: 'w', x: 1 }, runs: [], text: 'click 需要 id、cell 或 x/y' },
  {
    case: 'a verified click checks the window afterwards',
    tool: 'computer_act',
    args: { window: 'w', id: 2, verify: true },
    replies: { verify: { ok: true, changed: true } },
    runs: [
      [['click', '--window', 'w', '--id', '2'], 30000],
      [['verify', '--window', 'w', '--json'], 20000],
    ],
    text: '点击：{"ok":true}\n核验：{"ok":true,"changed":true}',
  },
  {
    case: 'a click that failed is not verified',
    tool: 'computer_act',
    args: { window: 'w', id: 2, verify: true },
    replies: { click: { ok: false, code: 'FINGERPRINT_CHANGED' } },
    runs: [[['click', '--window', 'w', '--id', '2'], 30000]],
    text: 'FINGERPRINT_CHANGED',
  },
  { case: 'verify', tool: 'computer_verify', args: { window: 'w' }, runs: [[['verify', '--window', 'w', '--json'], 20000]], text: ok },
  {
    case: 'zoom names no window on its command line',
    tool: 'computer_vision',
    args: { mode: 'zoom', window: 'w', c: 3, r: '0', sub: 8 },
    runs: [[['zoom', '--c', '3', '--r', '0', '--out', image('vision'), '--sub', '8'], 45000]],
    text: ok,
    picture: '1280x720',
  },
  { case: 'zoom without a window', tool: 'computer_vision', args: { mode: 'zoom', c: 1, r: 1 }, runs: [], text: 'grid / zoom 需要 window 参数' },
  { case: 'zoom without a row', tool: 'computer_vision', args: { mode: 'zoom', window: 'w', c: 1 }, runs: [], text: 'zoom 需要 c 和 r' },
  {
    case: 'a failed zoom',
    tool: 'computer_vision',
    args: { mode: 'zoom', window: 'w', c: 1, r: 1 },
    replies: { zoom: { ok: false, error: 'no such cell' } },
    runs: [[['zoom', '--c', '1', '--r', '1', '--out', image('vision')], 45000]],
    text: '放大失败：no such cell',
  },
  {
    case: 'grid passes the counts that are given',
    tool: 'computer_vision',
    args: { mode: 'grid', window: 'w', cols: 5, rows: 0 },
    runs: [[['grid', '--window', 'w', '--out', image('vision'), '--cols', '5'], 45000]],
    text: ok,
    picture: '1280x720',
  },
  {
    case: 'cells over the desktop with a drill-down path',
    tool: 'computer_vision',
    args: { path: '7.4', rect: '', cells: 9, cols: 3, scale: 2 },
    replies: { vision: { ok: true, level: 2, cols: 3, rows: 3, cells: [1, 2], path: '7.4' } },
    runs: [[['vision', '--out', image('vision'), '--desktop', '--path', '7.4', '--cells', '9', '--scale', '2'], 45000]],
    text: /^第 2 级：3 列 × 3 行，共 2 格\n/,
    picture: '1280x720',
  },
  {
    case: 'cells in a window with both counts, a rectangle and a mark',
    tool: 'computer_vision',
    args: { mode: 'other', window: 'w', rect: '0,0,10,10', mark: '5,5', cols: 3, rows: 2 },
    replies: { vision: { ok: false, message: 'window hidden' } },
    runs: [[['vision', '--out', image('vision'), '--window', 'w', '--rect', '0,0,10,10', '--mark', '5,5', '--cols', '3', '--rows', '2'], 45000]],
    text: '视觉定位失败：window hidden',
  },
  {
    case: 'check rounds the point, not the area, and checks the desktop without a window',
    tool: 'computer_check',
    args: { x: 10.5, y: 20, w: 30.5, zoom: 0 },
    runs: [[['check', '--x', '11', '--y', '20', '--out', image('check'), '--w', '30.5', '--desktop'], 30000]],
    text: '坐标 (10.5, 20)：在窗口内=是，被遮挡=否',
    picture: '1280x720',
  },
  {
    case: 'check within a window',
    tool: 'computer_check',
    args: { x: 1, y: 2, h: 12, window: 'w', zoom: 4 },
    replies: { check: { ok: false, code: 'OFFSCREEN' } },
    runs: [[['check', '--x', '1', '--y', '2', '--out', image('check'), '--h', '12', '--window', 'w', '--zoom', '4'], 30000]],
    text: '坐标检验失败：OFFSCREEN',
  },
  { case: 'check without y', tool: 'computer_check', args: { x: 1 }, runs: [], text: 'check 需要 x 和 y' },
  {
    case: 'look reads a rectangle as text',
    tool: 'computer_look',
    args: { mode: 'text', window: 'w', rect: ' 1,2,3,4 ' },
    replies: { read: { ok: true, text: '保存' } },
    runs: [[['read', '--window', 'w', '--rect', '1,2,3,4', '--json'], 30000]],
    text: '读到文字：\n保存',
  },
  {
    case: 'look finds no text',
    tool: 'computer_look',
    args: { mode: 'text', window: 'w', rect: '1,2,3,4' },
    replies: { read: { ok: true, text: '' } },
    runs: [[['read', '--window', 'w', '--rect', '1,2,3,4', '--json'], 30000]],
    text: '读到文字：\n（该区域没有识别到文字）',
  },
  { case: 'look text without a window', tool: 'computer_look', args: { mode: 'text', rect: '1,2,3,4' }, runs: [], text: 'text 模式需要 window 参数' },
  { case: 'look text without a rectangle', tool: 'computer_look', args: { mode: 'text', window: 'w', rect: ' ' }, runs: [], text: 'text 模式需要 rect（x,y,w,h）' },
  {
    case: 'look takes a screenshot of the desktop',
    tool: 'computer_look',
    args: {},
    replies: { cap: { ok: true, w: 1920, h: 1080, x: 0, y: 0 } },
    runs: [[['cap', '--out', image('shot')], 30000]],
    text: '截图 1920x1080，左上角在屏幕 (0,0)；图内像素 (px,py) 对应屏幕 (0+px, 0+py)',
    picture: '1280x720',
  },
  {
    case: 'a failed screenshot of a window',
    tool: 'computer_look',
    args: { window: 'w', mode: 'image' },
    replies: { cap: { ok: false, error: 'minimized' } },
    runs: [[['cap', '--out', image('shot'), '--window', 'w'], 30000]],
    text: '截图失败：minimized',
  },
  {
    case: 'run writes the script with a closing line break',
    tool: 'computer_run',
    args: { script: '  window 记事本\nclick find=text:保存  ' },
    runs: [[['run', '--flow', flow], 90000]],
    text: ok,
  },
  {
    case: 'run refuses a bare coordinate click',
    tool: 'computer_run',
    args: { script: 'window w\n  click x=10 y=20' },
    runs: [],
    text: '脚本里的裸坐标点击被拦下了：改用 click find=text:… 或 click id=…（坐标由引擎算）。',
  },
  { case: 'run without a script', tool: 'computer_run', args: { script: '\n' }, runs: [], text: '缺少 script' },
  { case: 'an unknown tool', tool: 'computer_sing', args: {}, runs: [], text: '未知工具：computer_sing' },
];

describe('the engine command lines', () => {
  it.each(commandCases)('$case', async ({ tool, args, replies, runs, text, picture }) => {
    for (const [verb, reply] of Object.entries(replies ?? {})) engine.on(verb, reply);
    const result = await runTool(tool, args, context());
    expect(toolRuns()).toEqual(runs);
    if (typeof text === 'string') expect(result.text).toBe(text);
    else expect(result.text).toMatch(text);
    expect(jpegSize(result.image)).toBe(picture);
  });

  it('writes the scroll flow file, defaults filled in, with one "/" after a work folder ending in one', async () => {
    await runTool('computer_act', { window: ' 记事本 ', action: 'scroll' }, context('/data/vorl/'));
    expect(Array.from(engine.files)).toEqual([[flow, 'window 记事本\nfocus\nscroll delta=-3 times=1\n']]);
    engine.files.clear();
    await runTool('computer_act', { window: 'w', action: 'scroll', delta: '5', times: 0 }, context());
    expect(engine.files.get(flow)).toBe('window w\nfocus\nscroll delta=5 times=0\n');
  });

  it('writes a run script as given, with one closing line break', async () => {
    await runTool('computer_run', { script: 'window w\r\nfocus\n' }, context());
    expect(engine.files.get(flow)).toBe('window w\r\nfocus\n');
  });

  it('passes the failure of an engine run on', async () => {
    engine.on('focus', new Error('引擎超时（15000ms）'));
    await expect(runTool('computer_act', { window: 'w', action: 'focus' }, context())).rejects.toBe('引擎超时（15000ms）');
  });
});

describe('a window argument with a control character', () => {
  const refusal = 'window 参数不能包含换行或控制字符';
  it.each([
    ['computer_act', { window: '记事本\nwindow 支付宝', action: 'scroll' }],
    ['computer_act', { window: 'w\r', action: 'type', text: 'x' }],
    ['computer_scan', { window: 'w\u0000' }],
    ['computer_verify', { window: '\tw' }],
    ['computer_vision', { window: 'w\u007f', mode: 'grid' }],
    ['computer_check', { window: 'w\u001b', x: 1, y: 2 }],
    ['computer_look', { window: '\u0085\n' }],
    ['computer_run', { script: 'window w\u0000x\nfocus' }],
  ])('%s %j is refused before anything is written or run', async (tool, args) => {
    const result = await runTool(tool, args, context());
    expect(result).toEqual({ text: refusal });
    expect(engine.runs).toEqual([]);
    expect(engine.files.size).toBe(0);
  });
});

describe('read_image', () => {
  it.each([
    { case: 'an upper-case extension passes', path: ' /home/me/Shot.PNG ', file: 'picture', text: '图片 Shot.PNG（1 KB，已缩放送上看画面）', picture: '1280x800' },
    { case: 'a file without a known size is still read', path: '/home/me/a.webp', file: 'unsized', text: '图片 a.webp（大小未知，已缩放送上看画面）', picture: '1280x800' },
    { case: 'a name ending in .png.txt is no image', path: 'C:\\shots\\a.png.txt', file: 'none', text: '读图失败：a.png.txt 不是图片文件' },
    { case: 'a missing file', path: '/home/me/gone.gif', file: 'none', text: '读图失败：打不开 gone.gif（路径不对，或者不是浏览器能解码的图片）' },
    { case: 'an empty path', path: '  ', file: 'none', text: '缺少 path 参数' },
  ])('$case', async ({ path, file, text, picture }) => {
    const trimmed = path.trim();
    if (file === 'picture' || file === 'unsized') engine.putPicture(trimmed, 2560, 1600);
    if (file === 'unsized') engine.fileInfoFails = true;
    const result = await runTool('read_image', { path }, context());
    expect(result.text).toBe(text);
    expect(jpegSize(result.image)).toBe(picture);
  });

  it('refuses a file above 24 MiB by its size, before reading it, and reads one of exactly 24 MiB', async () => {
    engine.putPicture('/big.bmp', 10, 10);
    engine.reportedSize = 25165825;
    expect(await runTool('read_image', { path: '/big.bmp' }, context())).toEqual({ text: '读图失败：big.bmp 有 24.0 MB，超过 24.0 MB 的上限' });
    expect(engine.imageReads).toBe(0);
    engine.reportedSize = 25165824;
    const result = await runTool('read_image', { path: '/big.bmp' }, context());
    expect(result.text).toBe('图片 big.bmp（24.0 MB，已缩放送上看画面）');
    expect(jpegSize(result.image)).toBe('10x10');
  });
});
