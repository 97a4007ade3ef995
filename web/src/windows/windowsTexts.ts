import type { SourceTable } from '../i18n';

// The ball and quick panel pages, the ring's stand-in and the ring's result card.
export const windowsTexts = {
  'shell.ball.expand': ['点击展开岚舟', 'Click to expand Tavrin'],
  'shell.ball.title': ['岚舟工具箱', 'Tavrin Toolbox'],
  'shell.aria.newContent': ['有新内容', 'New content'],
  'shell.quick.openMain': ['打开主界面', 'Open main window'],
  'shell.quick.hideBall': ['隐藏悬浮球', 'Hide the ball'],
  'shell.quick.quit': ['退出岚舟', 'Quit Tavrin'],
  'shell.quick.openClipboard': ['打开剪贴板', 'Open clipboard'],
  'shell.quick.clipHistory': ['剪贴板历史', 'Clipboard history'],
  'shell.quick.pause': ['暂停记录', 'Pause recording'],
  'shell.quick.resume': ['继续记录', 'Resume recording'],
  'shell.quick.foot': ['双击悬浮球打开主界面', 'Double-click the ball to open the main window'],
  'shell.pending.ring': ['环形工具栏', 'Ring toolbar'],
  'shell.file.result.folder': ['所在文件夹', 'In folder'],
  'shell.file.result.copy': ['复制', 'Copy'],
  'shell.file.result.copied': ['已复制', 'Copied'],
  'shell.file.result.copyFail': ['复制失败', 'Copy failed'],
  'shell.file.result.retry': ['重试', 'Retry'],
  'shell.file.result.back': ['返回', 'Back'],
  'shell.file.result.done': ['完成', 'Done'],
} as const satisfies SourceTable;
