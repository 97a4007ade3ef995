import type { SourceTable } from '../i18n';

// The ball, quick panel and ring pages.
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
  'shell.ring.back': ['返回', 'Back'],
  'shell.ring.noPanel': ['这个工具还没有面板', 'This tool has no panel yet'],
  'shell.ring.openPanel': ['打开面板', 'Open panel'],
  'shell.ring.close': ['关闭', 'Close'],
  'shell.ring.instant': ['点击直接处理剪贴板', 'Click to run on the clipboard'],
  'shell.ring.expand': ['点击展开面板', 'Click to open the panel'],
  'shell.ring.toolCount': ['{n} 个工具', '{n} tools'],
  'shell.ring.clipEmpty': ['剪贴板为空', 'Clipboard is empty'],
  'shell.ring.hint': ['点工具直接处理剪贴板', 'Click a tool to run it on the clipboard'],
  // Shown exactly when Ctrl+` could not be registered, so it must not tell the user to press it.
  'shell.ring.hotkeyTaken': ['环形工具栏热键 Ctrl+` 被占用', 'The ring hotkey Ctrl+` is taken'],
} as const satisfies SourceTable;
