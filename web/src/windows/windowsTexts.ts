import type { SourceTable } from '../i18n';

// The quick panel's stand-in and the ring page.
export const windowsTexts = {
  'shell.pending.quick': ['快捷面板', 'Quick panel'],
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
