import type { SourceTable } from '../i18n';

// The online service client: its failures and the text of a tool call that never ran.
export const serviceTexts = {
  'shell.ai.err.network': ['连不上服务器', 'Cannot reach the server'],
  'shell.ai.step.skipped': ['用户已停止，或步数用尽。', 'Stopped by the user, or the step limit was reached.'],
  'shell.account.err.needLogin': ['登录已失效，请重新登录', 'Your session expired — please sign in again'],
  'shell.account.err.noSession': ['登录会话已失效，请重新发起登录', 'This sign-in session is no longer valid — please start again'],
  'shell.account.err.browser': ['打不开浏览器：{reason}', 'Could not open the browser: {reason}'],
} as const satisfies SourceTable;
