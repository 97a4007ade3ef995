import { describe, expect, it } from 'vitest';
import { serveStandIn } from '../testing/serviceStandIn';
import { loadMe } from './account';
import { pairToolResults, sendChat, toWireMessages, type ChatMessage } from './chat';


const standIn = serveStandIn();

const skipped = '这一步没有执行：用户已停止，或步数用尽。';
const call = (id: string, name: string) => ({ id, type: 'function', function: { name, arguments: '{}' } });
const asks = (...calls: ReturnType<typeof call>[]): ChatMessage => ({ role: 'assistant', content: '', tool_calls: calls });
const result = (id: string, name: string, content = 'ok'): ChatMessage => ({ role: 'tool', tool_call_id: id, name, content });
const user = (content: string): ChatMessage => ({ role: 'user', content });

describe('pairToolResults', () => {
  it.each<{ case: string; messages: ChatMessage[]; paired: ChatMessage[] }>([
    {
      case: 'a second call without a result gets a skipped one at the end',
      messages: [user('go'), asks(call('a', 'computer_scan'), call('b', 'read_image')), result('a', 'computer_scan')],
      paired: [user('go'), asks(call('a', 'computer_scan'), call('b', 'read_image')), result('a', 'computer_scan'), result('b', 'read_image', skipped)],
    },
    {
      case: 'a result of an unknown call is dropped, and so is a second result of one call',
      messages: [asks(call('a', 'x')), result('zz', 'x'), result('a', 'x'), result('a', 'x', 'again')],
      paired: [asks(call('a', 'x')), result('a', 'x')],
    },
    {
      case: 'results in another order than the calls are kept',
      messages: [asks(call('a', 'x'), call('b', 'y')), result('b', 'y'), result('a', 'x')],
      paired: [asks(call('a', 'x'), call('b', 'y')), result('b', 'y'), result('a', 'x')],
    },
    {
      case: 'open calls close before the next message, and a late result is dropped',
      messages: [asks(call('a', 'x')), user('stop'), result('a', 'x'), asks(call('b', 'y')), asks(call('c', 'z')), result('c', 'z')],
      paired: [asks(call('a', 'x')), result('a', 'x', skipped), user('stop'), asks(call('b', 'y')), result('b', 'y', skipped), asks(call('c', 'z')), result('c', 'z')],
    },
    {
      case: 'an assistant message with an empty call list is a plain message',
      messages: [user('hi'), { role: 'assistant', content: 'hello', tool_calls: [] }],
      paired: [user('hi'), { role: 'assistant', content: 'hello', tool_calls: [] }],
    },
  ])('$case', ({ messages, paired }) => {
    expect(pairToolResults(messages)).toEqual(paired);
  });
});

describe('toWireMessages', () => {
  it('keeps only the fields the service takes', () => {
    const shot: ChatMessage = { role: 'user', shot: true, content: [{ type: 'text', text: 'screen' }], extra: 1 };
    const answer: ChatMessage = { role: 'assistant', content: 'done', reasoning_content: 'because', local: 'x' };
    expect(toWireMessages([shot, answer])).toEqual([
      { role: 'user', content: [{ type: 'text', text: 'screen' }] },
      { role: 'assistant', content: 'done', reasoning_content: 'because' },
    ]);
  });
});

describe('sendChat', () => {
  it('posts the wire messages with the session token, leaving out the tools when none are given', async () => {
    await loadMe();
    const answer = await sendChat({ messages: [user('hi'), asks(call('a', 'x'))], max_tokens: 4096, reasoning_effort: 'low' });
    expect(answer?.message).toMatchObject({ role: 'assistant' });
    const [sent] = standIn.current.requestsOf('POST /v1/chat');
    expect(sent.authorization).toBe(`Bearer ${localStorage.getItem('tavrin-ai-token')}`);
    expect(sent.body).toEqual({
      messages: [user('hi'), asks(call('a', 'x')), { role: 'tool', tool_call_id: 'a', name: 'x', content: skipped }],
      max_tokens: 4096,
      reasoning_effort: 'low',
    });
  });
});
