import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang, startLang } from '../../host/lang';
import { cancelBrowserSignIn, deviceId, finishSignIn, loadMe, startSignIn, wakeSignIn } from '../../services';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../testing/fakeBridge';
import { cleanup, click, render, textOf, typeInto } from '../../testing/render';
import { serveStandIn } from '../../testing/serviceStandIn';
import { waitUntil } from '../../testing/waitUntil';
import { AccountScreen } from './AccountScreen';
import { formatUserCode } from './formatUserCode';


const standIn = serveStandIn();
let bridge: FakeBridge;

beforeEach(() => {
  bridge = installFakeBridge().answer('set_lang', null).answer('opener|open_url', null);
  startLang();
  setLang('zh');
});

afterEach(() => {
  cancelBrowserSignIn();
  cleanup();
  removeFakeBridge();
  vi.unstubAllGlobals();
});

function mount() {
  const { container } = render(<AccountScreen />);
  const text = () => textOf(container);
  const button = (label: string) => Array.from(container.querySelectorAll('button')).find((candidate) => textOf(candidate).trim() === label) ?? null;
  const errors = () => Array.from(container.querySelectorAll('.account-error'), (node) => node.textContent);
  return { container, text, button, errors, until: (check: () => boolean, what: string) => waitUntil(check, what) };
}

/** Clicks the sign-in button and waits for the code on show. */
async function signInFromScreen(page: ReturnType<typeof mount>) {
  await page.until(() => page.button('登录 / 注册') !== null, 'the sign-in button');
  click(page.button('登录 / 注册'));
  await page.until(() => page.container.querySelector('.account-code') !== null, 'the sign-in code');
  const started = standIn.current.latestSignIn();
  if (!started) throw new Error('no sign-in started');
  return started;
}

describe('the account screen', () => {
  it('signs in through the browser with the code on show, and out again', async () => {
    const page = mount();
    expect(page.text()).toContain('正在读取账号信息…');
    const started = await signInFromScreen(page);
    expect(textOf(page.container.querySelector('.account-code'))).toBe(formatUserCode(started.userCode));
    expect(page.text()).toContain('在浏览器打开的页面里输入这 6 位登录码');
    expect(bridge.callsOf('opener|open_url')).toEqual([{ url: `${standIn.current.base}/signin?state=${encodeURIComponent(started.state)}` }]);

    standIn.current.approve(started.state);
    wakeSignIn(`tavrin://auth-callback?state=${encodeURIComponent(started.state)}`);
    await page.until(() => page.button('退出登录') !== null, 'the signed-in account');
    expect(page.text()).toContain('手机号13800138000');
    expect(page.container.querySelector('.account-code')).toBeNull();

    click(page.button('退出登录'));
    await page.until(() => page.button('登录 / 注册') !== null, 'the signed-out account');
    expect(page.text()).toContain('未登录');
    expect(page.errors()).toEqual([]);
    expect(localStorage.getItem('tavrin-ai-token')).toMatch(/^dev_/);
  });

  it('brings the sign-in button back without a message when the attempt is cancelled', async () => {
    const page = mount();
    await signInFromScreen(page);
    click(page.button('取消'));
    await page.until(() => page.button('登录 / 注册') !== null, 'the sign-in button again');
    expect(page.errors()).toEqual([]);
  });

  it.each(['expired', 'used'])('says the sign-in timed out when it ends "%s"', async (status) => {
    const page = mount();
    const started = await signInFromScreen(page);
    standIn.current.setSignInStatus(started.state, status);
    wakeSignIn(`tavrin://auth-callback?state=${encodeURIComponent(started.state)}`);
    await page.until(() => page.button('登录 / 注册') !== null, 'the sign-in button again');
    expect(page.errors()).toEqual(['登录超时，请重试']);
  });

  it('shows why the browser could not open, and the button again', async () => {
    bridge.fail('opener|open_url', 'could not start xdg-open');
    const page = mount();
    await page.until(() => page.button('登录 / 注册') !== null, 'the sign-in button');
    click(page.button('登录 / 注册'));
    await page.until(() => page.errors().length > 0, 'the failure');
    expect(page.errors()).toEqual(['打不开浏览器：could not start xdg-open']);
    expect(page.button('登录 / 注册')?.disabled).toBe(false);
  });

  it.each([
    { case: 'the service cannot be reached', fault: 'drop' as const, message: '连不上服务器', signedOut: false },
    { case: 'the device must prove itself', fault: 'deviceProof' as const, message: '这台设备需要重新验证', signedOut: true },
  ])('shows the message when $case, signed out only for an authentication failure', async ({ fault, message, signedOut }) => {
    standIn.current.failNext('POST /v1/auth/device', fault);
    const page = mount();
    await page.until(() => page.errors().length > 0, 'the failure');
    expect(page.errors()).toEqual([message]);
    expect(page.text().includes('正在读取账号信息…')).toBe(!signedOut);
    expect(page.button('登录 / 注册') !== null).toBe(signedOut);
  });

  it('reloads a suspended account after its appeal was sent, which then shows as pending', async () => {
    await loadMe();
    const start = await startSignIn();
    await finishSignIn(start.state, standIn.current.approve(start.state, '13900000003').code ?? '');
    standIn.current.setUser('13900000003', { banned: true, ban_reason: '异常登录' });
    const page = mount();
    await page.until(() => page.container.querySelector('textarea') !== null, 'the appeal form');
    expect(page.text()).toContain('原因：异常登录');
    typeInto(page.container.querySelector('textarea') as HTMLTextAreaElement, '这是我本人的正常登录操作');
    click(page.button('提交申诉'));
    await page.until(() => page.text().includes('申诉已提交，正在等待处理。'), 'the pending appeal');
    expect(page.container.querySelector('textarea')).toBeNull();
    expect(page.text()).toContain('手机号13900000003');
  });

  it.each([
    { case: 'an object', mobile: { number: '13800138000' }, shown: '手机号' },
    { case: 'a number', mobile: 13800138000, shown: '手机号13800138000' },
  ])('shows a signed-in account whose phone number is $case', async ({ mobile, shown }) => {
    // The account answer passes through with an odd phone number.
    const passOn = globalThis.fetch;
    vi.stubGlobal('fetch', async (input: RequestInfo | URL, init?: RequestInit) => {
      const response = await passOn(input, init);
      if (!(input instanceof Request ? input.url : String(input)).endsWith('/v1/me')) return response;
      const answer = (await response.json()) as Record<string, unknown>;
      return new Response(JSON.stringify({ ...answer, registered: true, mobile }), { status: 200 });
    });
    const page = mount();
    await page.until(() => page.button('退出登录') !== null, 'the signed-in account');
    expect(textOf(page.container.querySelector('.account-row'))).toBe(shown);
  });

  it('shows the suspension of an unregistered device with only the note to sign in first', async () => {
    standIn.current.setDevice(deviceId(), { banned: true, ban_reason: '' });
    const page = mount();
    await page.until(() => page.text().includes('账号已被停用'), 'the suspension notice');
    expect(page.text()).toContain('原因：—');
    expect(page.text()).toContain('这台设备还没绑定手机号');
    expect(page.container.querySelector('textarea')).toBeNull();
  });
});

describe('formatUserCode', () => {
  it.each([
    ['123456', '123 456'],
    ['012345', '012 345'],
    ['12345', '12345'],
    ['1234567', '1234567'],
    ['12a456', '12a456'],
  ])('shows %s as %s', (code, shown) => {
    expect(formatUserCode(code)).toBe(shown);
  });
});
