import { translate } from '../i18n';
import { relayRequest, withToken } from './relay';

export interface ToolCall {
  id: string;
  type?: string;
  function: { name: string; arguments?: string };
}

/** A conversation message as the assistant keeps it; the wire form drops what the service does not take. */
export interface ChatMessage {
  role: 'system' | 'user' | 'assistant' | 'tool';
  /** A text, or for user messages a list of text and image parts. */
  content?: unknown;
  reasoning_content?: string;
  tool_calls?: ToolCall[];
  tool_call_id?: string;
  name?: string;
  /** Marks user messages that carry screenshots; never sent. */
  shot?: boolean;
  [field: string]: unknown;
}

export interface ChatRequest {
  messages: ChatMessage[];
  tools?: unknown[];
  max_tokens?: number;
  reasoning_effort?: string;
  [field: string]: unknown;
}

export interface ChatAnswer {
  message?: ChatMessage;
  /** True when the service shortened the conversation; `messages` is then the whole conversation. */
  compressed?: boolean;
  messages?: ChatMessage[];
  [field: string]: unknown;
}

/** The fixed opening of the result of a tool call that never ran. */
export const stepSkippedPrefix = '这一步没有执行：';

const wireFields = ['role', 'content', 'tool_calls', 'tool_call_id', 'name', 'reasoning_content'] as const;

/**
 * Gives every tool call of the conversation exactly one result, as the service demands: a call
 * left without one gets a "not run" result, and a result whose call is not open is dropped.
 */
export function pairToolResults(messages: readonly ChatMessage[]): ChatMessage[] {
  const paired: ChatMessage[] = [];
  let open: { id: string; name: string | undefined }[] = [];
  const closeOpen = () => {
    for (const call of open) {
      const skipped: ChatMessage = { role: 'tool', tool_call_id: call.id, content: stepSkippedPrefix + translate('shell.ai.step.skipped') };
      if (call.name !== undefined) skipped.name = call.name;
      paired.push(skipped);
    }
    open = [];
  };
  for (const message of messages) {
    const calls = message.role === 'assistant' && Array.isArray(message.tool_calls) ? message.tool_calls : [];
    if (calls.length > 0) {
      closeOpen();
      paired.push(message);
      open = calls.map((call) => ({ id: call.id, name: call.function?.name }));
    } else if (message.role === 'tool') {
      const at = open.findIndex((call) => call.id === message.tool_call_id);
      if (at < 0) continue;
      paired.push(message);
      open.splice(at, 1);
    } else {
      closeOpen();
      paired.push(message);
    }
  }
  closeOpen();
  return paired;
}

/** The conversation as the chat request carries it. */
export function toWireMessages(messages: readonly ChatMessage[]): ChatMessage[] {
  return pairToolResults(messages).map((message) => {
    const wire: Record<string, unknown> = {};
    for (const field of wireFields) {
      if (message[field] !== undefined) wire[field] = message[field];
    }
    return wire as unknown as ChatMessage;
  });
}

/** One turn of the assistant: the conversation goes out in its wire form. */
export async function sendChat(body: ChatRequest): Promise<ChatAnswer | null> {
  return withToken((token) => relayRequest<ChatAnswer>('POST', '/v1/chat', { ...body, messages: toWireMessages(body.messages) }, token));
}
