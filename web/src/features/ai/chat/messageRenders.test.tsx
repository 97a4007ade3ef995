import { act, useState } from 'react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import type { ChatMessage as ConversationMessage } from '../../../services';
import { cleanup, render } from '../../../testing/render';
import type { ChatMessage as ChatMessageComponent } from './ChatMessage';

// How often each answer's Markdown is rendered. The pages' shared set-up has loaded the chat
// already; the message component is loaded again below, on top of this counting view.
const markdownRenders = vi.hoisted(() => new Map<string, number>());
vi.mock('../markdown', async (importOriginal) => {
  const original = await importOriginal<typeof import('../markdown')>();
  function CountedMarkdownView({ text }: { text: string }) {
    markdownRenders.set(text, (markdownRenders.get(text) ?? 0) + 1);
    return <original.MarkdownView text={text} />;
  }
  return { ...original, MarkdownView: CountedMarkdownView };
});

let ChatMessage: typeof ChatMessageComponent;

beforeAll(async () => {
  vi.resetModules();
  ({ ChatMessage } = await import('./ChatMessage'));
});

afterEach(cleanup);

/** Changes the rendered conversation below from the test. */
const conversation: { append: (message: ConversationMessage) => void; type: (text: string) => void } = {
  append: () => undefined,
  type: () => undefined,
};

/** The conversation as the chat screen keeps it: a new list on every change, the same message objects in it. */
function Conversation({ start }: { start: ConversationMessage[] }) {
  const [messages, setMessages] = useState(start);
  const [, setDraft] = useState('');
  conversation.append = (message) => setMessages((held) => [...held, message]);
  conversation.type = setDraft;
  return (
    <>
      {messages.map((message, index) => (
        <ChatMessage key={index} message={message} />
      ))}
    </>
  );
}

describe('a growing conversation', () => {
  it('renders each answer once, whatever else changes on the screen', () => {
    markdownRenders.clear();
    render(
      <Conversation
        start={[
          { role: 'user', content: '第一个问题' },
          { role: 'assistant', content: '第一个回答' },
        ]}
      />,
    );
    act(() => conversation.type('第二'));
    act(() => conversation.append({ role: 'user', content: '第二个问题' }));
    act(() => conversation.append({ role: 'tool', tool_call_id: 'c1', name: 'computer_scan', content: '{}' }));
    act(() => conversation.append({ role: 'assistant', content: '第二个回答' }));
    act(() => conversation.type('第三'));
    expect(Object.fromEntries(markdownRenders)).toEqual({ 第一个回答: 1, 第二个回答: 1 });
  });
});
