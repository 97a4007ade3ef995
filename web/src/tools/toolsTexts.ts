import type { SourceTable } from '../i18n';

// The panel host: a panel that failed, a panel that is not built yet.
export const toolsTexts = {
  'shell.boundary.crashed': ['这个工具运行出错了', 'This tool hit an error'],
  'shell.pending.panel': ['这个工具的面板还在制作中', "This tool's panel is not available yet"],
} as const satisfies SourceTable;
