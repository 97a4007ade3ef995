import type { SourceTable } from '../../i18n';

// The account screen.
export const accountTexts = {
  'shell.account.err.timeout': ['登录超时，请重试', 'Sign-in timed out — please try again'],
  'shell.account.card.account': ['账号状态', 'Account status'],
  'shell.account.loading': ['正在读取账号信息…', 'Loading your account…'],
  'shell.account.mobile': ['手机号', 'Phone number'],
  'shell.account.logout': ['退出登录', 'Sign out'],
  'shell.account.status': ['状态', 'Status'],
  'shell.account.guest': ['未登录', 'Not signed in'],
  'shell.account.needSignIn': ['登录后才能使用 AI 助手。', 'Sign in to use the AI assistant.'],
  'shell.account.login': ['登录 / 注册', 'Sign in / Sign up'],
  'shell.account.code.label': ['登录码', 'Sign-in code'],
  'shell.account.code.hint': ['在浏览器打开的页面里输入这 6 位登录码', 'Enter this 6-digit code on the page that opened in your browser'],
  'shell.account.waiting': ['已在浏览器打开登录页，完成后会自动回到这里', 'The sign-in page is open in your browser — you will come back here automatically'],
} as const satisfies SourceTable;
