import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang, startLang } from '../../../host/lang';
import type { ChatMessage as ConversationMessage } from '../../../services';
import { installFakeBridge, removeFakeBridge } from '../../../testing/fakeBridge';
import { cleanup, click, render, settle, textOf } from '../../../testing/render';
import { ChatMessage } from './ChatMessage';
import { isStepFailed, isStepSkipped } from './steps';

beforeEach(() => {
  installFakeBridge().answer('set_lang', null);
  startLang();
  setLang('zh');
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.useRealTimers();
  vi.unstubAllGlobals();
  Reflect.deleteProperty(navigator, 'clipboard');
});

describe('reading a tool result', () => {
  it.each([
    { content: '工具执行失败：WINDOW_BLOCKED：支付宝', failed: true, skipped: false },
    { content: '点击失败：找不到候选 7', failed: true, skipped: false },
    { content: 'scan失败:timeout', failed: true, skipped: false },
    { content: '一二三四五六七八九十一二失败：x', failed: true, skipped: false },
    { content: '一二三四五六七八九十一二三失败：x', failed: false, skipped: false },
    { content: '失败：没有前缀', failed: false, skipped: false },
    { content: 'a:b失败：x', failed: false, skipped: false },
    { content: '第一行\n失败：x', failed: false, skipped: false },
    { content: '这一步没有执行：用户已停止，或步数用尽。', failed: false, skipped: true },
    { content: '{"ok":true,"失败":0}', failed: false, skipped: false },
  ])('$content', ({ content, failed, skipped }) => {
    expect([isStepFailed(content), isStepSkipped(content)]).toEqual([failed, skipped]);
  });
});

function shown(message: ConversationMessage) {
  const { container } = render(<ChatMessage message={message} />);
  return container;
}

const image = (url: string) => ({ type: 'image_url', image_url: { url } });
const text = (value: string) => ({ type: 'text', text: value });

describe('ChatMessage', () => {
  it.each([
    { case: 'the system prompt', message: { role: 'system', content: '你是助手' } },
    { case: 'an assistant message with only tool calls', message: { role: 'assistant', content: '', tool_calls: [{ id: 'c1', function: { name: 'computer_scan' } }] } },
    { case: 'an empty user text', message: { role: 'user', content: '' } },
    { case: 'user parts of blanks only', message: { role: 'user', content: [text('  '), text('\n')] } },
  ] as { case: string; message: ConversationMessage }[])('shows nothing for $case', ({ message }) => {
    expect(shown(message).innerHTML).toBe('');
  });

  it.each([
    { content: '{"ok":true}', name: 'computer_scan', classes: 'msg step', dot: 'ok', summary: 'computer_scan完成' },
    { content: '工具执行失败：timeout', name: 'computer_act', classes: 'msg step is-failed', dot: 'bad', summary: 'computer_act失败' },
    { content: '这一步没有执行：用户已停止，或步数用尽。', name: undefined, classes: 'msg step is-skipped', dot: 'idle', summary: 'tool未执行' },
  ])('shows the step $name: $summary', ({ content, name, classes, dot, summary }) => {
    const container = shown({ role: 'tool', tool_call_id: 'c1', name, content });
    const details = container.querySelector('details');
    expect(details?.className).toBe(classes);
    expect(details?.open).toBe(false);
    expect(container.querySelector('.step-dot')?.classList.contains(dot)).toBe(true);
    expect(textOf(container.querySelector('summary'))).toBe(summary);
    expect(textOf(container.querySelector('pre'))).toBe(content);
  });

  it('renders an answer as Markdown under its reasoning, and copies the raw text', async () => {
    vi.useFakeTimers();
    const write = vi.fn(() => Promise.resolve());
    vi.stubGlobal('isSecureContext', true);
    Object.defineProperty(navigator, 'clipboard', { value: { writeText: write }, configurable: true });
    const raw = '写好了，见 [说明](https://example.com/a)。\n\n- **一**';
    const container = shown({ role: 'assistant', content: raw, reasoning_content: '先找窗口' });
    const reasoning = container.querySelector('details.msg-reasoning');
    expect(textOf(reasoning?.querySelector('summary') ?? null)).toBe('思考过程');
    expect(textOf(reasoning?.querySelector('.msg-reasoning-text') ?? null)).toBe('先找窗口');
    expect(container.querySelector('.md a')?.outerHTML).toBe('<a href="https://example.com/a" target="_blank" rel="noopener noreferrer">说明</a>');
    expect(container.querySelector('.md li strong')?.textContent).toBe('一');
    const copy = container.querySelector('.chat-copy');
    expect(textOf(copy)).toBe('复制');
    click(copy);
    await settle();
    expect(write).toHaveBeenCalledWith(raw);
    expect(textOf(copy)).toBe('已复制');
    act(() => {
      vi.advanceTimersByTime(1600);
    });
    expect(textOf(copy)).toBe('复制');
  });

  it('shows reasoning alone without a copy button', () => {
    const container = shown({ role: 'assistant', content: '', reasoning_content: '想一想' });
    expect(container.querySelector('.msg-reasoning')).not.toBeNull();
    expect(container.querySelector('.md')).toBeNull();
    expect(container.querySelector('.chat-copy')).toBeNull();
  });

  it.each([
    { case: 'a text', message: { role: 'user', content: '打开计算器' }, bubble: '打开计算器', strip: null, images: 0 },
    { case: 'text parts', message: { role: 'user', content: [text(' 第一行'), text('第二行 ')] }, bubble: '第一行\n第二行', strip: null, images: 0 },
    { case: 'a text and one image', message: { role: 'user', content: [text('这是什么'), image('data:image/jpeg;base64,AA')] }, bubble: '这是什么', strip: 'msg shot is-mine', images: 1 },
    { case: 'images only', message: { role: 'user', content: [text(''), image('data:a'), image('data:b')] }, bubble: null, strip: 'msg shot is-mine is-multi', images: 2 },
    { case: 'a screenshot for the model', message: { role: 'user', shot: true, content: [text('「computer_scan」的截图'), image('data:c')] }, bubble: null, strip: 'msg shot', images: 1 },
  ] as { case: string; message: ConversationMessage; bubble: string | null; strip: string | null; images: number }[])('shows the user’s $case', ({ message, bubble, strip, images }) => {
    const container = shown(message);
    const bubbleNode = container.querySelector('.msg.user');
    expect(bubbleNode ? bubbleNode.textContent : null).toBe(bubble);
    const stripNode = container.querySelector('.msg.shot');
    expect(stripNode ? stripNode.className : null).toBe(strip);
    const shots = Array.from(container.querySelectorAll('img'));
    expect(shots).toHaveLength(images);
    for (const shot of shots) expect([shot.alt, shot.getAttribute('loading')]).toEqual(['屏幕截图', 'lazy']);
  });
});
