import type { SourceTable } from '../i18n';

// The stand-ins of the quick panel and ring pages, and the ring's result card.
export const windowsTexts = {
  'shell.pending.quick': ['快捷面板', 'Quick panel'],
  'shell.pending.ring': ['环形工具栏', 'Ring toolbar'],
  'shell.file.result.folder': ['所在文件夹', 'In folder'],
  'shell.file.result.copy': ['复制', 'Copy'],
  'shell.file.result.copied': ['已复制', 'Copied'],
  'shell.file.result.copyFail': ['复制失败', 'Copy failed'],
  'shell.file.result.retry': ['重试', 'Retry'],
  'shell.file.result.back': ['返回', 'Back'],
  'shell.file.result.done': ['完成', 'Done'],
} as const satisfies SourceTable;
