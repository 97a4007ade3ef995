import type { SourceTable } from '../i18n/tables';

// Words shared by the pages of several subsystems, the panel host and the stand-in pages.
export const sharedTexts: SourceTable = {
  'shell.common.tool': ['工具', 'Tool'],
  'shell.common.count': ['{n} 个', '{n}'],
  'shell.common.items': ['{n} 条', '{n} items'],
  'shell.common.chars': ['{n} 字', '{n} chars'],
  'shell.common.blank': ['（空白内容）', '(empty)'],
  'shell.common.open': ['打开', 'Open'],
  'shell.common.close': ['关闭', 'Close'],
  'shell.common.cancel': ['取消', 'Cancel'],
  'shell.common.quit': ['退出', 'Quit'],

  'shell.boundary.crashed': ['这个工具运行出错了', 'This tool hit an error'],
  'shell.copy.result': ['复制结果', 'Copy result'],
  'shell.copy.done': ['已复制', 'Copied'],

  'shell.pending.panel': ['这个工具的面板还在制作中', "This tool's panel is not available yet"],
  'shell.pending.quick': ['快捷面板', 'Quick panel'],
  'shell.pending.ring': ['环形工具栏', 'Ring toolbar'],
};
