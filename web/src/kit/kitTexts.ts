import type { SourceTable } from '../i18n';

// Words shared by the pages of several features, and the copy button's captions.
export const kitTexts = {
  'shell.common.tool': ['工具', 'Tool'],
  'shell.common.count': ['{n} 个', '{n}'],
  'shell.common.items': ['{n} 条', '{n} items'],
  'shell.common.chars': ['{n} 字', '{n} chars'],
  'shell.common.blank': ['（空白内容）', '(empty)'],
  'shell.common.open': ['打开', 'Open'],
  'shell.common.close': ['关闭', 'Close'],
  'shell.common.cancel': ['取消', 'Cancel'],
  'shell.common.quit': ['退出', 'Quit'],
  'shell.copy.result': ['复制结果', 'Copy result'],
  'shell.copy.done': ['已复制', 'Copied'],
} as const satisfies SourceTable;
