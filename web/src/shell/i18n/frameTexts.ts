import type { SourceTable } from './tables';

// The main window frame.
export const frameTexts: SourceTable = {
  'shell.brand': ['岚舟', 'Tavrin'],
  'shell.search.placeholder': ['搜索记录与工具', 'Search items and tools'],
  'shell.search.aria': ['搜索', 'Search'],
  'shell.nav.clipboard': ['剪贴板', 'Clipboard'],
  'shell.nav.tools': ['工具库', 'Tools'],
  'shell.nav.agent': ['AI 助手', 'AI Assistant'],
  'shell.nav.account': ['账号', 'Account'],
  'shell.nav.settings': ['设置', 'Settings'],
  'shell.title.tools': ['工具库', 'Tools'],
  'shell.title.clipboard': ['剪贴板', 'Clipboard'],
  'shell.title.agent': ['AI 助手', 'AI Assistant'],
  'shell.title.account': ['账号', 'Account'],
  'shell.title.settings': ['设置', 'Settings'],
  'shell.win.minimize': ['最小化', 'Minimize'],
  'shell.win.maximize': ['最大化', 'Maximize'],
  'shell.win.close': ['关闭', 'Close'],
  'shell.win.toDark': ['切换到深色', 'Switch to dark'],
  'shell.win.toLight': ['切换到浅色', 'Switch to light'],
  'shell.aria.mainPages': ['主页面', 'Main pages'],
  'shell.aria.back': ['返回', 'Back'],
  'shell.aria.toggleTheme': ['切换主题', 'Switch theme'],
};
