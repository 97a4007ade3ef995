import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang, startLang } from '../../../host/lang';
import { announceAuthChange, finishSignIn, loadMe, startSignIn } from '../../../services';
import { FakeEngine, fakePicture, jpegSize, stubPictures } from '../../../testing/fakeEngine';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../../testing/fakeBridge';
import { cleanup, click, render, settle, textOf, typeInto } from '../../../testing/render';
import { serveStandIn } from '../../../testing/serviceStandIn';
import { textAnswer, toolCallsAnswer, type ChatAnswerFixture } from '../../../testing/standIn';
import { waitUntil } from '../../../testing/waitUntil';
import { AgentScreen } from './AgentScreen';

// The screen runs the real agent loop against the stand-in service, whose chat answers the test
// scripts and can hold, and against a fake engine, whose runs the test can hold until aborted.

const standIn = serveStandIn();
let bridge: FakeBridge;
let engine: FakeEngine;

beforeEach(() => {
  bridge = installFakeBridge().answer('set_lang', null);
  engine = new FakeEngine(bridge);
  startLang();
  setLang('zh');
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

/** Signs this page in with a phone number, as a finished browser sign-in does. */
async function signIn(mobile = '13800000000'): Promise<void> {
  await loadMe();
  const start = await startSignIn();
  await finishSignIn(start.state, standIn.current.approve(start.state, mobile).code ?? '');
}

/** A chat answer the test lets go when it wants. */
function heldAnswer(answer: ChatAnswerFixture = textAnswer('好了')) {
  let release: () => void = () => undefined;
  const gate = new Promise<void>((resolve) => {
    release = resolve;
  });
  standIn.current.scriptChat(async () => {
    await gate;
    return answer;
  });
  return {
    release: async () => {
      act(() => release());
      await settle();
    },
  };
}

function mount() {
  const onGoAccount = vi.fn();
  const page = render(<AgentScreen onGoAccount={onGoAccount} />);
  const $ = (selector: string) => page.container.querySelector(selector);
  const field = () => $('.chat-field') as HTMLTextAreaElement;
  const button = (label: string) =>
    Array.from(page.container.querySelectorAll('button')).find((candidate) => textOf(candidate).trim() === label) ?? null;
  const key = (target: EventTarget, name: string, init: KeyboardEventInit = {}) => {
    const event = new KeyboardEvent('keydown', { key: name, bubbles: true, cancelable: true, ...init });
    act(() => {
      target.dispatchEvent(event);
    });
    return event;
  };
  const status = () => textOf($('.chat-running'));
  const idle = () => waitUntil(() => $('.chat-running') === null && button('清空') !== null, 'the run to end');
  const sendText = (text: string) => {
    typeInto(field(), text);
    key(field(), 'Enter');
  };
  // The engine is asked only after the account answered.
  const ready = async () => {
    await waitUntil(() => bridge.callsOf('vorl_available').length > 0, 'the screen to open');
    await settle();
  };
  return {
    ...page,
    $,
    field,
    button,
    key,
    sendText,
    status,
    idle,
    ready,
    onGoAccount,
    text: () => textOf(page.container),
    error: () => textOf($('.chat-error')),
    send: () => $('.chat-send') as HTMLButtonElement | null,
  };
}

type Page = ReturnType<typeof mount>;

const chatRequests = () => standIn.current.chats;

describe('a run of the agent', () => {
  it('sends the trimmed request with the screen’s options, follows the run, and comes back idle', async () => {
    localStorage.setItem('tavrin-ai-effort', 'high');
    await signIn();
    standIn.current.scriptChat(toolCallsAnswer([['computer_verify', { window: '计算器' }]]));
    const answer = heldAnswer(textAnswer('算好了：**5888**'));
    const page = mount();
    await page.ready();
    expect(page.button('清空')?.disabled).toBe(true);
    expect(page.send()?.disabled).toBe(true);
    typeInto(page.field(), 'a\n');
    expect(page.key(page.field(), 'Enter', { shiftKey: true }).defaultPrevented).toBe(false);
    expect(chatRequests()).toHaveLength(0);
    page.sendText('  打开计算器 ');

    expect(page.field().value).toBe('');
    expect(textOf(page.$('.msg.user'))).toBe('打开计算器');
    expect(page.status()).toBe('思考中…');
    expect(page.button('清空')).toBeNull();
    expect(page.button('停止')).not.toBeNull();
    expect(page.send()?.disabled).toBe(true);
    page.sendText('再来一次');
    expect(page.field().value).toBe('再来一次');

    // The step ran; the model's answer waits until the test lets it go.
    await waitUntil(() => page.$('.msg.step') !== null, 'the step details');
    expect(textOf(page.$('.msg.step summary'))).toBe('computer_verify完成');
    expect(page.status()).toBe('正在执行：computer_verify');
    const [first] = chatRequests();
    expect(first.messages.slice(1)).toEqual([{ role: 'user', content: '打开计算器' }]);
    expect([first.tools?.length, first.reasoning_effort, first.max_tokens]).toEqual([9, 'high', 4096]);
    expect(engine.huds[0]).toEqual({ action: 'start' });
    typeInto(page.field(), '');
    await answer.release();
    await page.idle();
    expect(textOf(page.$('.md strong'))).toBe('5888');
    expect(page.$('.msg.step + .msg.assistant')).not.toBeNull();

    // The next request carries the whole conversation on, and Clear empties it.
    page.sendText('再算一次');
    await page.idle();
    expect(chatRequests()[2].messages.map((message) => message.role)).toEqual(['system', 'user', 'assistant', 'tool', 'assistant', 'user']);
    click(page.button('清空'));
    expect(page.$('.chat-empty')).not.toBeNull();
  });
  it.each([
    { trigger: 'the Stop button', stop: (page: Page) => click(page.button('停止')) },
    { trigger: 'Escape', stop: (page: Page) => expect(page.key(window, 'Escape').defaultPrevented).toBe(true) },
    { trigger: 'the emergency stop event', stop: () => act(() => bridge.fire('ai://stop', null)) },
  ])('stops the run on $trigger, and only while one runs', async ({ stop }) => {
    await signIn();
    engine.hold('verify');
    standIn.current.scriptChat(toolCallsAnswer([['computer_verify', { window: '记事本' }], ['computer_verify', { window: '记事本' }]]));
    const page = mount();
    await page.ready();
    expect(page.key(window, 'Escape').defaultPrevented).toBe(false);
    act(() => bridge.fire('ai://stop', null));
    expect(engine.aborts).toBe(0);

    page.sendText('打开记事本');
    await waitUntil(() => page.status() === '正在执行：computer_verify', 'the held step');
    stop(page);
    await page.idle();
    expect(engine.aborts).toBe(1);
    expect(chatRequests()).toHaveLength(1);
    // The aborted call failed, the other one never ran, and the run says it stopped.
    expect(Array.from(page.container.querySelectorAll('.msg.step'), (step) => step.className)).toEqual(['msg step is-failed', 'msg step is-skipped']);
    expect(textOf(page.container.querySelector('.msg.assistant:last-child .md'))).toBe('已停止。');
    expect(page.button('清空')?.disabled).toBe(false);
  });

  it('stops a run whose screen goes away', async () => {
    await signIn();
    const answer = heldAnswer();
    const page = mount();
    await page.ready();
    page.sendText('列出窗口');
    await waitUntil(() => chatRequests().length === 1, 'the chat request');
    page.unmount();
    expect(engine.aborts).toBe(1);
    await answer.release();
    await waitUntil(() => engine.huds.some((hud) => hud.action === 'stop'), 'the run to end');
    expect(chatRequests()).toHaveLength(1);
  });

  it.each([
    { case: 'an expired session', fault: 'unauthorized', shown: '登录已失效，请重新登录', signedOut: true },
    { case: 'a device proof', fault: 'deviceProof', shown: '这台设备需要重新验证', signedOut: true },
    { case: 'an unreachable service', fault: 'drop', shown: '连不上服务器', signedOut: false },
  ] as const)('shows $case under the conversation as last reported', async ({ fault, shown, signedOut }) => {
    await signIn();
    const first = heldAnswer(toolCallsAnswer([['computer_verify', { window: '计算器' }]], '先看看窗口'));
    const page = mount();
    await page.ready();
    page.sendText('打开计算器');
    // The first answer passes; the request after the step fails.
    await waitUntil(() => chatRequests().length === 1, 'the first request');
    standIn.current.failNext('POST /v1/chat', fault);
    await first.release();
    await page.idle();
    expect(page.error()).toBe(shown);
    expect(page.text()).toContain('先看看窗口');
    expect(page.$('.msg.step')).not.toBeNull();
    expect(page.$('.chat-composer') === null).toBe(signedOut);
    expect(textOf(page.$('.chat-login span')) === 'AI 功能需要登录账号').toBe(signedOut);
    if (!signedOut) {
      // The next send clears it.
      page.sendText('再试一次');
      expect(page.$('.chat-error')).toBeNull();
      await page.idle();
    }
  });
  it.each([
    {
      case: 'a tool call whose name is no text',
      answer: { message: { role: 'assistant', content: '', tool_calls: [{ id: 'odd-1', type: 'function', function: { name: { text: 'x' }, arguments: '' } }] } },
    },
    { case: 'a tool call list holding a null', answer: { message: { role: 'assistant', content: '', tool_calls: [null] } } },
    { case: 'a shortened conversation holding a null', answer: { compressed: true, messages: [null, { role: 'user', content: '早先的请求' }], message: { role: 'assistant', content: '继续' } } },
  ] as { case: string; answer: ChatAnswerFixture }[])('keeps the screen and the conversation usable after $case', async ({ answer }) => {
    await signIn();
    standIn.current.scriptChat(answer, textAnswer('好了'), textAnswer('好了'));
    const page = mount();
    await page.ready();
    page.sendText('做点什么');
    await page.idle();
    page.sendText('再来一次');
    await page.idle();
    expect(page.error()).toBe('');
    expect(textOf(page.$('.chat-log > :last-child .md'))).toBe('好了');
    expect(page.send()).not.toBeNull();
  });
});

describe('the account', () => {
  it('asks for a sign-in instead of the composer and leads to the account screen', async () => {
    const page = mount();
    await page.ready();
    expect(page.$('.chat-composer')).toBeNull();
    expect(textOf(page.$('.chat-login span'))).toBe('AI 功能需要登录账号');
    click(page.button('去登录'));
    expect(page.onGoAccount).toHaveBeenCalledTimes(1);

    // A sign-in elsewhere in the page brings the composer.
    await act(async () => signIn());
    act(() => announceAuthChange());
    await waitUntil(() => page.$('.chat-composer') !== null, 'the composer');
  });

  it('refuses to send before the account is known', async () => {
    await signIn();
    const page = mount();
    page.sendText('打开计算器');
    expect(page.error()).toBe('AI 功能需要登录账号');
    expect(page.field().value).toBe('打开计算器');
    await page.ready();
    expect(chatRequests()).toHaveLength(0);
  });

  it.each([
    { case: 'an unreachable service', fault: 'drop', shown: '连不上服务器', prompt: false },
    { case: 'a device that must prove itself', fault: 'deviceProof', shown: '这台设备需要重新验证', prompt: true },
  ] as const)('shows $case when the account cannot be loaded', async ({ fault, shown, prompt }) => {
    standIn.current.failNext('POST /v1/auth/device', fault);
    const page = mount();
    await page.ready();
    expect(page.error()).toBe(shown);
    expect(page.$('.chat-login') !== null).toBe(prompt);
  });

  it('shows the suspension notice of a suspended account above the chat', async () => {
    await signIn('13800000009');
    standIn.current.setUser('13800000009', { banned: true, ban_reason: '发送垃圾内容', appeal: { status: 'pending', reply: '' } });
    const page = mount();
    await page.ready();
    const notice = page.$('.chat-page > .ban-notice');
    expect(notice).toBe(page.$('.chat-page')?.firstElementChild);
    expect(textOf(notice)).toBe('账号已被停用原因：发送垃圾内容申诉已提交，正在等待处理。');
  });
});

describe('computer control and effort', () => {
  it.each([
    { case: 'with the engine', setup: () => undefined, checked: true, disabled: false, label: '电脑控制', tools: 9 },
    { case: 'without the engine', setup: () => bridge.answer('vorl_available', false), checked: false, disabled: true, label: '电脑控制不可用', tools: undefined },
    { case: 'without a work folder', setup: () => bridge.fail('vorl_workdir', 'no data folder'), checked: false, disabled: true, label: '电脑控制不可用', tools: undefined },
  ])('switches $case', async ({ setup, checked, disabled, label, tools }) => {
    await signIn();
    setup();
    const page = mount();
    await page.ready();
    const box = page.$('.chat-computer input') as HTMLInputElement;
    expect([box.checked, box.disabled, textOf(page.$('.chat-computer'))]).toEqual([checked, disabled, label]);
    page.sendText('看看屏幕');
    await page.idle();
    expect(chatRequests()[0].tools?.length).toBe(tools);
    if (!disabled) {
      click(box);
      expect(box.checked).toBe(false);
      page.sendText('只聊天');
      await page.idle();
      expect(chatRequests()[1].tools).toBeUndefined();
    }
  });

  it('picks the tier in its card, keeps it, and closes the card outside it or on Escape', async () => {
    await signIn();
    const page = mount();
    await page.ready();
    const effortButton = page.$('.chat-effort-button') as HTMLButtonElement;
    expect(textOf(effortButton)).toBe('低');
    click(effortButton);
    // The stand-in's account names no pricing model.
    expect(textOf(page.$('.tier-model-name'))).toBe('DeepSeek-V4.1-Flash');
    page.key(page.$('[role="slider"]') as HTMLElement, 'End');
    expect(textOf(effortButton)).toBe('最高');
    expect(localStorage.getItem('tavrin-ai-effort')).toBe('max');
    act(() => {
      page.$('.tier-card')?.dispatchEvent(new MouseEvent('mousedown', { bubbles: true }));
    });
    expect(page.$('.tier-card')).not.toBeNull();
    act(() => {
      page.$('.chat-log')?.dispatchEvent(new MouseEvent('mousedown', { bubbles: true }));
    });
    expect(page.$('.tier-card')).toBeNull();
    click(effortButton);
    page.key(window, 'Escape');
    expect(page.$('.tier-card')).toBeNull();
    page.sendText('打开计算器');
    await page.idle();
    expect([chatRequests()[0].reasoning_effort, chatRequests()[0].max_tokens]).toEqual(['max', 8192]);
  });

  it('puts an example into the composer', async () => {
    await signIn();
    const page = mount();
    await page.ready();
    expect(textOf(page.$('.chat-empty-text'))).toBe('说一件事，它就去做。比如「打开文本编辑器，写下今天要做的第一件事」。');
    click(page.button('打开文本编辑器，写下今天要做的第一件事'));
    expect(page.field().value).toBe('打开文本编辑器，写下今天要做的第一件事');
    expect(document.activeElement).toBe(page.field());
  });
});

describe('attachments in the composer', () => {
  function paste(target: Element, files: File[]): Event {
    const event = new Event('paste', { bubbles: true, cancelable: true });
    Object.defineProperty(event, 'clipboardData', { value: { files, getData: () => '' } });
    act(() => {
      target.dispatchEvent(event);
    });
    return event;
  }

  const picture = (name: string) => new File([fakePicture(640, 480)], name, { type: 'image/png' });

  it('takes pasted images up to four and sends an image alone with the default question', async () => {
    stubPictures();
    await signIn();
    const page = mount();
    await page.ready();
    const attach = page.$('.chat-attach') as HTMLButtonElement;
    expect(attach.title).toBe('选一张本地图片，或者直接 Ctrl+V 粘贴截图');
    expect(paste(page.field(), [new File(['x'], 'a.txt', { type: 'text/plain' })]).defaultPrevented).toBe(false);

    expect(paste(page.field(), [picture('a.png'), picture('')]).defaultPrevented).toBe(true);
    await waitUntil(() => page.container.querySelectorAll('.chat-thumb').length === 2, 'two thumbnails');
    expect(page.send()?.disabled).toBe(false);
    paste(page.field(), [picture('c.png'), picture('d.png'), picture('e.png')]);
    await waitUntil(() => page.container.querySelectorAll('.chat-thumb').length === 4, 'four thumbnails');
    expect(page.error()).toBe('一次最多 4 张图');
    expect([attach.disabled, attach.title]).toEqual([true, '一次最多 4 张图']);
    expect(Array.from(page.container.querySelectorAll('.chat-thumb img'), (img) => img.getAttribute('alt'))).toEqual(['a.png', '图片-2.png', 'c.png', 'd.png']);

    click(page.container.querySelectorAll<HTMLButtonElement>('.chat-thumb-remove')[1]);
    expect(attach.disabled).toBe(false);
    click(page.send());
    expect(page.$('.chat-thumb')).toBeNull();
    expect(page.$('.chat-error')).toBeNull();
    expect(textOf(page.$('.msg.user'))).toBe('看看这张图，说说里面有什么');
    expect(page.container.querySelectorAll('.msg.shot.is-mine.is-multi img')).toHaveLength(3);
    await page.idle();
    const content = chatRequests()[0].messages[1].content as { type: string; text?: string; image_url?: { url: string } }[];
    expect(content.map((part) => part.text ?? jpegSize(part.image_url?.url))).toEqual(['看看这张图，说说里面有什么', '640x480', '640x480', '640x480']);
  });

  it('attaches picked images and disables the button while a run goes on', async () => {
    stubPictures();
    await signIn();
    engine.putPicture('/p/a.png', 2000, 1000);
    bridge.answer('pick_files', ['/p/a.png', '/p/b.txt']);
    const answer = heldAnswer();
    const page = mount();
    await page.ready();
    click(page.$('.chat-attach'));
    await waitUntil(() => page.$('.chat-thumb') !== null, 'the thumbnail');
    expect(jpegSize((page.$('.chat-thumb img') as HTMLImageElement).src)).toBe('1280x640');
    page.sendText('这是什么');
    expect((page.$('.chat-attach') as HTMLButtonElement).disabled).toBe(true);
    await waitUntil(() => chatRequests().length === 1, 'the chat request');
    expect((chatRequests()[0].messages[1].content as { text?: string }[])[0].text).toBe('这是什么');
    await answer.release();
    await page.idle();
  });
});
