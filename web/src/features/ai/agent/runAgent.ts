import { errorText } from '../../../host/bridge';
import { translate } from '../../../i18n';
import { sendChat, stepSkippedPrefix, type ChatMessage, type ChatRequest, type ToolCall } from '../../../services';
import { abortEngine, showHud } from './engine';
import { runTool } from './runTool';
import { agentSystemPrompt } from './systemPrompt';
import { agentTools } from './toolDefinitions';
import { textForm, type ToolArgs } from './toolArgs';

// The agent loop: the conversation goes to the service, the model's tool calls run one after the
// other, their results go back, until the model answers without calls, the user stops the run,
// or the run has made its 40 calls.

export const maxToolCalls = 40;

/** The fixed opening of a tool result whose call failed. */
export const toolFailedPrefix = '工具执行失败：';

const maxTokensByEffort: Readonly<Record<string, number>> = { low: 2048, high: 4096, max: 8192 };

/** The answer length for a reasoning level; an unknown level gets the smallest. */
export function maxTokensFor(level: string): number {
  return Object.prototype.hasOwnProperty.call(maxTokensByEffort, level) ? maxTokensByEffort[level] : 2048;
}

/** The stop of one run, shared by the page's stop triggers and the loop. */
export interface StopFlag {
  current: boolean;
}

export interface AgentRun {
  /** The conversation, the new user message included. */
  history: readonly ChatMessage[];
  /** Whether computer control is on and the engine is there. */
  computer: boolean;
  workdir: string;
  reasoningEffort?: string;
  stopped: () => boolean;
  /** A copy of the conversation after every change. */
  onMessages?: (messages: ChatMessage[]) => void;
  /** The name of the tool about to run. */
  onStep?: (name: string) => void;
}

/** Sets the stop flag, then ends the running engine and waits for that. */
export async function stopAgent(flag: StopFlag): Promise<void> {
  flag.current = true;
  await abortEngine();
}

function skippedResult(call: ToolCall): ChatMessage {
  return { role: 'tool', tool_call_id: call.id, name: call.function?.name ?? '', content: stepSkippedPrefix + translate('shell.ai.step.skipped') };
}

/** Whether a value from the service is a JSON object: only those can be messages or tool calls. */
function isObject(value: unknown): value is ChatMessage {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

/** The answer's message, keeping only the tool calls that are objects (none left: no calls at all); no message when it is no object. */
function readMessage(value: unknown): ChatMessage | undefined {
  if (!isObject(value)) return undefined;
  if (!Array.isArray(value.tool_calls)) return value;
  const calls = (value.tool_calls as unknown[]).filter(isObject) as unknown as ToolCall[];
  if (calls.length === value.tool_calls.length) return value;
  const { tool_calls: _dropped, ...rest } = value;
  return calls.length > 0 ? { ...rest, tool_calls: calls } : rest;
}

/** A call's arguments: its JSON text read (empty means none); a value that is no object means none either. */
function parseArguments(raw: unknown): ToolArgs {
  if (raw !== null && typeof raw === 'object') return raw as ToolArgs;
  const text = textForm(raw);
  if (text.trim() === '') return {};
  const value: unknown = JSON.parse(text);
  return value !== null && typeof value === 'object' ? (value as ToolArgs) : {};
}

/**
 * Runs one request of the user to its end and answers the final conversation. A failed chat
 * request ends the run and is thrown on, after the status display has been told to stop.
 */
export async function runAgent(run: AgentRun): Promise<ChatMessage[]> {
  const { computer, stopped } = run;
  const conversation: ChatMessage[] =
    run.history[0]?.role === 'system' ? [...run.history] : [{ role: 'system', content: agentSystemPrompt }, ...run.history];
  const report = () => run.onMessages?.(conversation.slice());
  const context = { workdir: run.workdir, stopped };
  let callsRun = 0;

  if (computer) await showHud('start');
  try {
    while (!stopped()) {
      const level = run.reasoningEffort || 'low';
      const request: ChatRequest = { messages: conversation, max_tokens: maxTokensFor(level), reasoning_effort: level };
      if (computer) request.tools = [...agentTools];
      const answer = await sendChat(request);
      // Entries that are no message could neither be shown nor sent again.
      if (answer?.compressed === true && Array.isArray(answer.messages)) conversation.splice(0, conversation.length, ...answer.messages.filter(isObject));
      const message = readMessage(answer?.message);
      if (message) conversation.push(message);
      report();

      const calls = message && Array.isArray(message.tool_calls) ? message.tool_calls : [];
      if (calls.length === 0) break;
      if (!computer) {
        // Calls asked for while computer control is off never run.
        for (const call of calls) conversation.push(skippedResult(call));
        report();
        break;
      }

      const images: { name: string; image: string }[] = [];
      let limitReached = false;
      let next = 0;
      for (; next < calls.length; next += 1) {
        if (stopped()) break;
        if (callsRun >= maxToolCalls) {
          limitReached = true;
          break;
        }
        callsRun += 1;
        const call = calls[next];
        const name = call.function?.name ?? '';
        run.onStep?.(name);
        void showHud('say', name);
        let content: string;
        try {
          const result = await runTool(name, parseArguments(call.function?.arguments), context);
          content = result.text;
          if (result.image) {
            content += `\n\n${translate('shell.ai.shotNote', { name })}`;
            images.push({ name, image: result.image });
          }
        } catch (error) {
          content = toolFailedPrefix + errorText(error);
        }
        conversation.push({ role: 'tool', tool_call_id: call.id, name, content });
        report();
      }
      for (const call of calls.slice(next)) conversation.push(skippedResult(call));
      for (const { name, image } of images) {
        conversation.push({
          role: 'user',
          shot: true,
          content: [
            { type: 'text', text: translate('shell.ai.shotLabel', { name }) },
            { type: 'image_url', image_url: { url: image } },
          ],
        });
      }
      report();
      if (limitReached) {
        conversation.push({ role: 'assistant', content: translate('shell.ai.maxSteps', { n: maxToolCalls }) });
        report();
        break;
      }
    }
  } catch (error) {
    // The display must not stay up after a failed request.
    await showHud('stop');
    throw error;
  }
  if (stopped()) {
    conversation.push({ role: 'assistant', content: translate('shell.ai.stopped') });
    report();
  }
  await showHud('stop');
  return conversation;
}
