import type { SourceTable } from '../../i18n';

// Texts of the AI assistant's pages.
export const aiTexts = {
  'shell.ai.md.code': ['代码', 'Code'],
  'shell.ai.copy': ['复制', 'Copy'],
  'shell.ai.copied': ['已复制', 'Copied'],
} as const satisfies SourceTable;
