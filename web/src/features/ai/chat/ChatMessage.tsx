import { Bot } from 'lucide-react';
import { memo } from 'react';
import { useLang } from '../../../host/lang';
import { joinClasses } from '../../../kit';
import type { ChatMessage as ConversationMessage } from '../../../services';
import { AnswerText } from './AnswerText';
import { CopyMessageButton } from './CopyMessageButton';
import { isStepFailed, isStepSkipped } from './steps';

export interface ChatMessageProps {
  message: ConversationMessage;
  /** The conversation's last message, which it scrolls to. */
  newest?: boolean;
}

function textOf(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

interface SplitParts {
  text: string;
  images: string[];
}

/** A user message's list of parts: its texts joined by line breaks, and its images' addresses. */
function splitParts(parts: readonly unknown[]): SplitParts {
  const texts: string[] = [];
  const images: string[] = [];
  for (const part of parts) {
    if (part === null || typeof part !== 'object') continue;
    const { type, text, image_url: image } = part as { type?: unknown; text?: unknown; image_url?: { url?: unknown } };
    if (type === 'text' && typeof text === 'string') texts.push(text);
    else if (type === 'image_url' && typeof image?.url === 'string') images.push(image.url);
  }
  return { text: texts.join('\n').trim(), images };
}

function ToolStep({ message }: ChatMessageProps) {
  const { t } = useLang();
  const content = typeof message.content === 'string' ? message.content : JSON.stringify(message.content ?? '');
  const failed = isStepFailed(content);
  const skipped = !failed && isStepSkipped(content);
  let state = t('shell.ai.step.done');
  if (failed) state = t('shell.ai.step.failed');
  else if (skipped) state = t('shell.ai.step.skippedLabel');
  return (
    <details className={joinClasses('msg', 'step', failed && 'is-failed', skipped && 'is-skipped')}>
      <summary>
        <span className={joinClasses('step-dot', failed ? 'bad' : skipped ? 'idle' : 'ok')} aria-hidden="true" />
        <span className="step-name">{textOf(message.name) || 'tool'}</span>
        <span className="step-state">{state}</span>
      </summary>
      <pre className="step-body">{content}</pre>
    </details>
  );
}

function AssistantAnswer({ message, newest }: ChatMessageProps) {
  const { t } = useLang();
  const content = textOf(message.content);
  const reasoning = textOf(message.reasoning_content);
  if (content === '' && reasoning === '') return null;
  return (
    <div className="msg assistant">
      <span className="msg-avatar" aria-hidden="true">
        <Bot size={15} />
      </span>
      <div className="msg-body">
        {reasoning !== '' ? (
          <details className="msg-reasoning">
            <summary>{t('shell.ai.reasoning')}</summary>
            <div className="msg-reasoning-text">{reasoning}</div>
          </details>
        ) : null}
        {content !== '' ? (
          <>
            <AnswerText text={content} newest={newest} />
            <div className="msg-actions">
              <CopyMessageButton text={content} />
            </div>
          </>
        ) : null}
      </div>
    </div>
  );
}

function UserMessage({ message }: ChatMessageProps) {
  const { t } = useLang();
  if (!Array.isArray(message.content)) {
    const text = textOf(message.content);
    return text === '' ? null : <div className="msg user">{text}</div>;
  }
  const { text, images } = splitParts(message.content);
  const mine = message.shot !== true;
  const bubble = text !== '' && (images.length === 0 || mine) ? <div className="msg user">{text}</div> : null;
  if (images.length === 0) return bubble;
  return (
    <>
      {bubble}
      <div className={joinClasses('msg', 'shot', mine && 'is-mine', images.length > 1 && 'is-multi')}>
        {images.map((url, index) => (
          <img key={index} src={url} alt={t('shell.ai.shot')} loading="lazy" />
        ))}
      </div>
    </>
  );
}

/**
 * One message of the conversation as the chat shows it; the system prompt shows nothing.
 * Messages keep their objects while the conversation grows, so one already shown is not
 * rendered again when another arrives.
 */
export const ChatMessage = memo(function ChatMessage({ message, newest }: ChatMessageProps) {
  switch (message.role) {
    case 'tool':
      return <ToolStep message={message} />;
    case 'assistant':
      return <AssistantAnswer message={message} newest={newest} />;
    case 'user':
      return <UserMessage message={message} />;
    default:
      return null;
  }
});
