import type { SourceTable } from '../i18n';

// The online service client: its failures, the text of a tool call that never ran, and the
// suspension notice.
export const serviceTexts = {
  'shell.ai.err.network': ['连不上服务器', 'Cannot reach the server'],
  'shell.ai.step.skipped': ['用户已停止，或步数用尽。', 'Stopped by the user, or the step limit was reached.'],
  'shell.account.err.needLogin': ['登录已失效，请重新登录', 'Your session expired — please sign in again'],
  'shell.account.err.noSession': ['登录会话已失效，请重新发起登录', 'This sign-in session is no longer valid — please start again'],
  'shell.account.err.browser': ['打不开浏览器：{reason}', 'Could not open the browser: {reason}'],
  // The suspension notice and its appeal form.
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
