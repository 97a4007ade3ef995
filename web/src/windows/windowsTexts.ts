import type { SourceTable } from '../i18n';

// The stand-ins of the quick panel and ring pages.
export const windowsTexts = {
  'shell.pending.quick': ['快捷面板', 'Quick panel'],
  'shell.pending.ring': ['环形工具栏', 'Ring toolbar'],
} as const satisfies SourceTable;
