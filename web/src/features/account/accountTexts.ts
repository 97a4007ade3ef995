import type { SourceTable } from '../../i18n';

// The account screen and the suspension notice with its appeal form.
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
  'shell.ban.title': ['账号已被停用', 'Your account is suspended'],
  'shell.ban.reason': ['原因：{reason}', 'Reason: {reason}'],
  'shell.ban.needAccount': [
    '这台设备还没绑定手机号。请先用手机号登录一个账号，再到账号页提交申诉。',
    'This device is not linked to a phone number. Sign in with a phone number first, then submit the appeal from the account page.',
  ],
  'shell.ban.pending': ['申诉已提交，正在等待处理。', 'Your appeal was submitted and is waiting for review.'],
  'shell.ban.rejected': ['上次申诉未通过：{reply}', 'Your last appeal was rejected: {reply}'],
  'shell.ban.hint': ['如果认为处理有误，可以提交申诉，我们会人工复核。', 'If you think this is a mistake, you can appeal and we will review it by hand.'],
  'shell.ban.placeholder': ['说明一下情况（{min}–{max} 字）', 'Tell us what happened ({min}–{max} characters)'],
  'shell.ban.tooShort': ['至少写 {n} 个字', 'At least {n} characters'],
  'shell.ban.sending': ['正在提交…', 'Submitting…'],
  'shell.ban.again': ['重新申诉', 'Appeal again'],
  'shell.ban.submit': ['提交申诉', 'Submit appeal'],
} as const satisfies SourceTable;
