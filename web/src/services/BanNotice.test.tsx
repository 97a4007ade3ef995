import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang, startLang } from '../host/lang';
import { loadMe } from './account';
import type { MeAnswer } from './session';
import { finishSignIn, startSignIn } from './signIn';
import { installFakeBridge, removeFakeBridge } from '../testing/fakeBridge';
import { cleanup, click, render, textOf, typeInto } from '../testing/render';
import { serveStandIn } from '../testing/serviceStandIn';
import { waitUntil } from '../testing/waitUntil';
import { checkAppeal } from './appealLimits';
import { BanNotice } from './BanNotice';

const standIn = serveStandIn();

beforeEach(() => {
  installFakeBridge().answer('set_lang', null);
  startLang();
  setLang('zh');
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
});

const suspended: MeAnswer = { registered: true, banned: true, ban_reason: '发送垃圾内容', appeal: null };

function mount(me: MeAnswer | null, onDone = () => undefined) {
  const { container } = render(<BanNotice me={me} onDone={onDone} />);
  const field = () => container.querySelector('textarea');
  const send = () => container.querySelector<HTMLButtonElement>('.ban-form-foot button');
  return { container, field, send, text: () => textOf(container) };
}

/** The account of a phone number that signs in here and that the stand-in has suspended. */
async function suspendedAccount(mobile: string): Promise<MeAnswer> {
  await loadMe();
  const start = await startSignIn();
  await finishSignIn(start.state, standIn.current.approve(start.state, mobile).code ?? '');
  standIn.current.setUser(mobile, { banned: true, ban_reason: '发送垃圾内容' });
  return loadMe();
}

describe('the appeal form', () => {
  it.each([
    { case: 'nothing', text: '', count: 0, tip: true, sendable: false },
    { case: '9 characters inside blanks', text: ' \n' + 'a'.repeat(9) + '\u3000 ', count: 9, tip: true, sendable: false },
    { case: 'exactly 10', text: 'a'.repeat(10), count: 10, tip: false, sendable: true },
    { case: '10 inside blanks', text: '  ' + 'b'.repeat(10) + '\t', count: 10, tip: false, sendable: true },
    { case: '5 emoji, 10 code units', text: '😀'.repeat(5), count: 10, tip: false, sendable: true },
    { case: 'exactly 1000', text: 'c'.repeat(1000), count: 1000, tip: false, sendable: true },
    { case: '1001 put in by a script', text: 'd'.repeat(1001), count: 1001, tip: false, sendable: false },
  ])('with $case: counts $count, sendable $sendable', ({ text, count, tip, sendable }) => {
    expect(checkAppeal(text)).toMatchObject({ count, tooShort: tip, sendable });
    const page = mount(suspended);
    const field = page.field();
    if (!field) throw new Error('no appeal field');
    expect([field.rows, field.maxLength]).toEqual([3, 1000]);
    expect(field.placeholder).toBe('说明一下情况（10–1000 字）');
    typeInto(field, text);
    expect(textOf(page.container.querySelector('.ban-count'))).toBe(`${count} / 1000`);
    expect(page.text().includes('至少写 10 个字')).toBe(tip);
    expect(page.send()?.disabled).toBe(!sendable);
  });
});

describe('the suspension notice', () => {
  it.each([
    { case: 'an account in good standing', me: { registered: true, banned: false }, shows: [], form: false },
    { case: 'an unregistered device', me: { registered: false, banned: true, ban_reason: '' }, shows: ['原因：—', '这台设备还没绑定手机号'], form: false },
    { case: 'a pending appeal', me: { ...suspended, appeal: { status: 'pending', reply: '' } }, shows: ['原因：发送垃圾内容', '申诉已提交，正在等待处理。'], form: false },
    { case: 'a first appeal', me: suspended, shows: ['如果认为处理有误', '提交申诉'], form: true },
    { case: 'a rejected appeal', me: { ...suspended, appeal: { status: 'rejected', reply: '证据充分' } }, shows: ['上次申诉未通过：证据充分', '重新申诉'], form: true },
    { case: 'a rejection without a reply', me: { ...suspended, appeal: { status: 'rejected', reply: '' } }, shows: ['上次申诉未通过：—'], form: true },
  ])('for $case', ({ me, shows, form }) => {
    const page = mount(me);
    if (shows.length === 0) expect(page.container.innerHTML).toBe('');
    else expect(page.text()).toContain('账号已被停用');
    for (const text of shows) expect(page.text()).toContain(text);
    expect(page.field() !== null).toBe(form);
  });

  it('sends the trimmed appeal, empties the form and tells the host', async () => {
    const me = await suspendedAccount('13800000001');
    const onDone = vi.fn();
    const page = mount(me, onDone);
    typeInto(page.field() as HTMLTextAreaElement, '  我没有发过垃圾内容，请复核。 ');
    click(page.send());
    expect(textOf(page.send())).toBe('正在提交…');
    expect(page.send()?.disabled).toBe(true);
    await waitUntil(() => onDone.mock.calls.length > 0, 'the appeal to be sent');
    expect(standIn.current.appeals).toEqual([{ mobile: '13800000001', message: '我没有发过垃圾内容，请复核。' }]);
    expect(page.field()?.value).toBe('');
    expect(await loadMe()).toMatchObject({ appeal: { status: 'pending' } });
  });

  it('keeps the text and shows the failure when the appeal cannot be sent', async () => {
    const me = await suspendedAccount('13800000002');
    const onDone = vi.fn();
    const page = mount(me, onDone);
    typeInto(page.field() as HTMLTextAreaElement, '请复核这个账号的处理结果');
    standIn.current.failNext('POST /v1/appeal', 'drop');
    click(page.send());
    await waitUntil(() => page.container.querySelector('.ban-error') !== null, 'the failure');
    expect(textOf(page.container.querySelector('.ban-error'))).toBe('连不上服务器');
    expect(page.field()?.value).toBe('请复核这个账号的处理结果');
    expect(textOf(page.send())).toBe('提交申诉');
    expect(onDone).not.toHaveBeenCalled();
  });
});
