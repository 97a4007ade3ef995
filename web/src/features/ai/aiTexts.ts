import type { SourceTable } from '../../i18n';

// Texts of the AI assistant's pages.
export const aiTexts = {
  'shell.ai.md.code': ['代码', 'Code'],
  'shell.ai.copy': ['复制', 'Copy'],
  'shell.ai.copied': ['已复制', 'Copied'],
  'shell.ai.shotNote': [
    '（附带的图片就是 {name} 的截图，已缩放到 1280 宽。坐标一律用工具返回的数字，不要目测像素。）',
    '(The attached image is the screenshot from {name}, already scaled to 1280 wide. Use only the numbers the tools return for coordinates — never eyeball pixels.)',
  ],
  'shell.ai.shotLabel': ['「{name}」的截图', 'Screenshot from {name}'],
  'shell.ai.maxSteps': [
    '已经连续操作 {n} 步，我先停在这里。你可以说「继续」，或者告诉我下一步该做什么。',
    'I have run {n} steps in a row, so I will stop here. Say “continue”, or tell me what to do next.',
  ],
  'shell.ai.stopped': ['已停止。', 'Stopped.'],
} as const satisfies SourceTable;
