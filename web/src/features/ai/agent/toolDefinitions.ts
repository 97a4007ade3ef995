// The nine tools as the model sees them: JSON schemas with Chinese descriptions.

interface PropertySchema {
  type: 'string' | 'number' | 'boolean';
  description: string;
  enum?: readonly string[];
}

export interface ToolDefinition {
  type: 'function';
  function: {
    name: string;
    description: string;
    parameters: {
      type: 'object';
      properties: Readonly<Record<string, PropertySchema>>;
      required?: readonly string[];
      additionalProperties: false;
    };
  };
}

const text = (description: string, values?: readonly string[]): PropertySchema =>
  values ? { type: 'string', description, enum: values } : { type: 'string', description };
const number = (description: string): PropertySchema => ({ type: 'number', description });
const flag = (description: string): PropertySchema => ({ type: 'boolean', description });

function tool(name: string, description: string, properties: Record<string, PropertySchema>, required?: readonly string[]): ToolDefinition {
  return {
    type: 'function',
    function: {
      name,
      description,
      parameters: { type: 'object', properties, ...(required ? { required } : {}), additionalProperties: false },
    },
  };
}

const windowByName = '窗口标题片段或 hwnd';

export const agentTools: readonly ToolDefinition[] = [
  tool(
    'computer_windows',
    '列出当前可见的窗口（标题、进程、位置、最小化状态）。找目标窗口的第一步：之后一律用标题片段或 hwnd 定位，不要猜坐标。',
    { filter: text('只列出标题或进程名包含这段文字的窗口') },
  ),
  tool(
    'computer_scan',
    '扫描一个窗口，返回候选表（每个候选有 id、文字、中心点）和一张带编号的标注图。有文字或标准控件的界面首选它。点击时只用候选 id，绝不自己编坐标。候选里没有目标、或提示扫描质量差时，立刻改用 computer_vision，不要反复重扫。',
    {
      window: text(windowByName),
      channels: text('识别通道，逗号分隔：uia、solid、ocr、table、template'),
    },
    ['window'],
  ),
  tool(
    'computer_act',
    '对窗口执行动作。action: click（默认）/ type / key / focus / wait / scroll / move / drag。click 的定位优先级：id（引擎算坐标）> cell（网格）> x,y（只有 computer_vision 给出的坐标才用）。type 之前会自动把窗口置前。超过 20 个字的长文本请分多次输入。',
    {
      window: text(windowByName),
      action: text('动作，默认 click', ['click', 'type', 'key', 'focus', 'wait', 'scroll', 'move', 'drag']),
      id: number('computer_scan 返回的候选 id'),
      cell: text('网格模式给出的格子：列和行，用逗号分隔'),
      x: number('屏幕 x 坐标，只用 computer_vision 给出的；scroll 时是滚动位置'),
      y: number('屏幕 y 坐标，只用 computer_vision 给出的；scroll 时是滚动位置'),
      button: text('鼠标按键，默认 left', ['left', 'right', 'middle']),
      count: number('点击次数，2 表示双击'),
      combo: text('按键组合，例如 ctrl+a、enter、ctrl+shift+s'),
      text: text('type 要输入的文字'),
      delta: number('滚动格数，正数向上，负数向下，默认 -3'),
      times: number('重复次数，默认 1'),
      x1: number('拖动起点 x'),
      y1: number('拖动起点 y'),
      x2: number('拖动终点 x'),
      y2: number('拖动终点 y'),
      condition: text('wait 等待的条件', ['exists', 'visible', 'foreground']),
      timeout: number('最长等待毫秒数，默认 8000'),
      verify: flag('动作之后做像素差分核验'),
      expectedFingerprint: text('scan 给出的窗口指纹；界面变了就拒绝执行'),
    },
    ['window'],
  ),
  tool(
    'computer_verify',
    '对窗口做像素差分，判断上一次动作到底有没有生效。changed=false 说明没生效，应该换策略而不是重复同一个动作。',
    { window: text(windowByName) },
    ['window'],
  ),
  tool(
    'computer_vision',
    '纯视觉定位，不依赖识别通道：把区域切成格子并标上屏幕绝对坐标，你报格子编号后只切那一格，逐级收窄。scan 给不出候选、或目标没有文字（图标、画布、远程桌面）时用它。mode=cells（默认）/ grid（窗口轴刻度网格）/ zoom（放大某格）。够准之后用 computer_act {x,y} 点击。',
    {
      mode: text('模式，默认 cells', ['cells', 'grid', 'zoom']),
      window: text('只在这个窗口里定位（标题片段或 hwnd）；留空表示整个桌面；grid 和 zoom 必须填'),
      path: text('逐级放大的路径，例如 7 或 7.4；留空从整个屏幕开始'),
      rect: text('直接指定区域 x,y,w,h，跳过逐级放大'),
      mark: text('在 x,y 处画十字准星'),
      cells: number('每级格子数，默认 10，推荐 9'),
      cols: number('强制列数'),
      rows: number('强制行数'),
      c: number('zoom 的列号'),
      r: number('zoom 的行号'),
      sub: number('zoom 的第二级网格，默认 8'),
      scale: number('放大倍数'),
    },
  ),
  tool(
    'computer_check',
    '坐标检验（只读，不动鼠标）：把要点的坐标画成绿框并附放大镜，回一张图，同时说明是否在窗口内、是否被别的窗口盖住、命中了哪条候选。点之前先验一次，能省掉误点。',
    {
      x: number('要检验的屏幕 x 坐标'),
      y: number('要检验的屏幕 y 坐标'),
      w: number('点击区域宽度，默认 24'),
      h: number('点击区域高度，默认与 w 相同'),
      window: text('在这个窗口里检验（标题片段或 hwnd）；留空表示整个屏幕'),
      zoom: number('放大镜倍数，默认 8'),
    },
    ['x', 'y'],
  ),
  tool(
    'computer_look',
    '看一眼：mode=image 截窗口或桌面的干净原图（判断界面上到底有什么）；mode=text 用 OCR 读一个矩形区域的文字。scan 给候选表和标注图，look 给没有标注的原始画面。',
    {
      window: text('要看的窗口（标题片段或 hwnd）；image 模式留空截整个桌面'),
      mode: text('模式，默认 image', ['image', 'text']),
      rect: text('区域 x,y,w,h；text 模式必须填'),
    },
  ),
  tool(
    'computer_run',
    '脚本自动化：一次调用跑完多步（window/focus/click/type/key/scroll/wait/verify），返回逐步 trace。适合已经摸清流程、想省掉多次往返时用。脚本里的 click 只允许 find=text:… 或 id=…，不要写裸坐标。',
    { script: text('多行脚本，每行一个动词') },
    ['script'],
  ),
  tool(
    'read_image',
    '看一张本地图片：截图、照片、引擎产出的标注图或网格图都行。传文件路径，图片会随结果一起给你看。用户提到某个图片路径时直接用它，不要靠猜。',
    { path: text('图片文件路径（png、jpg、webp、gif 或 bmp）') },
    ['path'],
  ),
];
