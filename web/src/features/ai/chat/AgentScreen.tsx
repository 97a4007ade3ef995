import { Bot, Gauge, ImagePlus, Send, Sparkles, Square, Trash2, TriangleAlert, X } from 'lucide-react';
import { useCallback, useEffect, useRef, useState, type ClipboardEvent, type KeyboardEvent } from 'react';
import { useLang } from '../../../host/lang';
import { useBackendEvent } from '../../../host/useBackendEvent';
import { translate } from '../../../i18n';
import { joinClasses } from '../../../kit';
import { BanNotice, fetchMe, isAuthError, loadMe, onAuthChange, type ChatMessage as ConversationMessage, type MeAnswer } from '../../../services';
import type { AgentScreenProps } from '../../../tools/mainScreens';
import { engineAvailable, engineWorkdir, runAgent, stopAgent, type StopFlag } from '../agent';
import { maxAttachments, pasteAttachments, pastedImages, pickAttachments, type Attachment, type AttachOutcome } from './attachments';
import { ChatMessage } from './ChatMessage';
import { EffortCard } from './EffortCard';
import { loadEffort, modelIdOf, saveEffort, type EffortLevel } from './effort';
import { mapChatError } from './mapChatError';
import './chat.css';

export const examplePrompts = ['shell.ai.example.1', 'shell.ai.example.2', 'shell.ai.example.3'] as const;

/** The user's request as the model gets it: the text alone, or the text and the images as parts. */
export function userContent(text: string, attachments: readonly Attachment[]): ConversationMessage['content'] {
  if (attachments.length === 0) return text;
  return [
    { type: 'text', text: text || translate('shell.ai.attach.defaultAsk') },
    ...attachments.map((attachment) => ({ type: 'image_url', image_url: { url: attachment.url } })),
  ];
}

/** The AI assistant: the user's requests run through the agent loop, the conversation as it grows. */
export function AgentScreen({ onGoAccount }: AgentScreenProps) {
  const { t } = useLang();
  const [messages, setMessages] = useState<ConversationMessage[]>([]);
  const [input, setInput] = useState('');
  const [running, setRunning] = useState(false);
  const [step, setStep] = useState('');
  const [error, setError] = useState('');
  const [computerOn, setComputerOn] = useState(true);
  const [engineReady, setEngineReady] = useState(false);
  const [effort, setEffort] = useState<EffortLevel>(loadEffort);
  const [attachments, setAttachments] = useState<Attachment[]>([]);
  const [me, setMe] = useState<MeAnswer | null>(null);
  const [registered, setRegistered] = useState<boolean | null>(null);
  const [effortOpen, setEffortOpen] = useState(false);
  const workdir = useRef('');
  const flag = useRef<StopFlag>({ current: false });
  const runningRef = useRef(false);
  const alive = useRef(true);
  const logRef = useRef<HTMLDivElement | null>(null);
  const fieldRef = useRef<HTMLTextAreaElement | null>(null);
  const effortRef = useRef<HTMLDivElement | null>(null);

  const keepMe = useCallback((answer: MeAnswer) => {
    setMe(answer);
    setRegistered(answer.registered === true);
  }, []);
  // A refresh after a run or an appeal updates the answer only; whether the user is signed in
  // changes with a load (opening, a sign-in or out) or a failed request.
  const refreshMe = useCallback(() => {
    fetchMe().then(setMe, () => undefined);
  }, []);

  // Opening: the account first, then whether the engine can be used.
  useEffect(() => {
    alive.current = true;
    const authFailure = (failure: unknown) => {
      if (isAuthError(failure)) setRegistered(false);
      setError(mapChatError(failure));
    };
    void (async () => {
      try {
        const answer = await loadMe();
        if (alive.current) keepMe(answer);
      } catch (failure) {
        if (alive.current) authFailure(failure);
      }
      let ready = false;
      try {
        ready = await engineAvailable();
        workdir.current = await engineWorkdir();
      } catch {
        ready = false;
      }
      if (!alive.current) return;
      setEngineReady(ready);
      if (!ready) setComputerOn(false);
    })();
    const stopWatch = onAuthChange(() => {
      loadMe().then(
        (answer) => {
          if (alive.current) keepMe(answer);
        },
        (failure: unknown) => {
          if (alive.current && isAuthError(failure)) authFailure(failure);
        },
      );
    });
    return () => {
      alive.current = false;
      stopWatch();
      // A run must not go on driving the computer with no screen left to stop it.
      if (runningRef.current) void stopAgent(flag.current);
    };
  }, [keepMe]);

  const chooseEffort = useCallback((level: EffortLevel) => {
    setEffort(level);
    saveEffort(level);
  }, []);

  const stop = useCallback(() => {
    if (runningRef.current) void stopAgent(flag.current);
  }, []);

  useBackendEvent('ai://stop', stop);

  useEffect(() => {
    if (!running) return undefined;
    const onKey = (event: globalThis.KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      stop();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [running, stop]);

  // The effort card closes on a press outside it or on Escape.
  useEffect(() => {
    if (!effortOpen) return undefined;
    const onPress = (event: MouseEvent) => {
      if (!effortRef.current?.contains(event.target as Node)) setEffortOpen(false);
    };
    const onKey = (event: globalThis.KeyboardEvent) => {
      if (event.key === 'Escape') setEffortOpen(false);
    };
    window.addEventListener('mousedown', onPress);
    window.addEventListener('keydown', onKey);
    return () => {
      window.removeEventListener('mousedown', onPress);
      window.removeEventListener('keydown', onKey);
    };
  }, [effortOpen]);

  useEffect(() => {
    const log = logRef.current;
    if (log) log.scrollTop = log.scrollHeight;
  }, [messages, running, step]);

  // The composer grows with its text (up to the height its style allows).
  useEffect(() => {
    const field = fieldRef.current;
    if (!field) return;
    field.style.height = 'auto';
    field.style.height = `${field.scrollHeight}px`;
  }, [input]);

  const send = async () => {
    const text = input.trim();
    if (runningRef.current || (text === '' && attachments.length === 0)) return;
    if (registered !== true) {
      setError(t('shell.account.ai.needLogin'));
      return;
    }
    const history: ConversationMessage[] = [...messages, { role: 'user', content: userContent(text, attachments) }];
    setInput('');
    setAttachments([]);
    setError('');
    setMessages(history);
    runningRef.current = true;
    setRunning(true);
    setStep('');
    const runFlag: StopFlag = { current: false };
    flag.current = runFlag;
    try {
      const final = await runAgent({
        history,
        computer: computerOn && engineReady,
        workdir: workdir.current,
        reasoningEffort: effort,
        stopped: () => runFlag.current,
        onMessages: setMessages,
        onStep: setStep,
      });
      setMessages(final);
    } catch (failure) {
      if (isAuthError(failure)) setRegistered(false);
      setError(mapChatError(failure));
    } finally {
      runningRef.current = false;
      setRunning(false);
      setStep('');
      refreshMe();
    }
  };

  const addOutcome = (outcome: AttachOutcome) => {
    if (outcome.added.length > 0) setAttachments((held) => [...held, ...outcome.added].slice(0, maxAttachments));
    if (outcome.error !== undefined) setError(outcome.error);
  };

  const pick = async () => {
    addOutcome(await pickAttachments(attachments.length));
  };

  const onPaste = (event: ClipboardEvent<HTMLTextAreaElement>) => {
    const images = pastedImages(Array.from(event.clipboardData?.files ?? []));
    if (images.length === 0) return;
    event.preventDefault();
    void pasteAttachments(images, attachments.length).then(addOutcome);
  };

  const onFieldKey = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key !== 'Enter' || event.shiftKey || event.nativeEvent.isComposing) return;
    event.preventDefault();
    void send();
  };

  const applyExample = (key: (typeof examplePrompts)[number]) => {
    setInput(t(key));
    fieldRef.current?.focus();
  };

  // The system prompt shows nothing; keys count from the message after it, so the prompt that
  // the first run puts in front keeps every message on its key.
  const shownFrom = messages[0]?.role === 'system' ? 1 : 0;
  const full = attachments.length >= maxAttachments;
  const canSend = !running && registered === true && (input.trim() !== '' || attachments.length > 0);

  return (
    <div className="chat-page">
      <BanNotice me={me} onDone={refreshMe} />
      <section className="chat-head">
        <span className="chat-mark" aria-hidden="true">
          <Sparkles size={18} />
        </span>
        <div>
          <h2 className="chat-title">{t('shell.ai.title')}</h2>
          <p className="chat-intro">{t('shell.ai.intro')}</p>
        </div>
      </section>

      <div className="chat-bar">
        <label className={joinClasses('chat-computer', !engineReady && 'is-off')}>
          <input
            type="checkbox"
            checked={computerOn && engineReady}
            disabled={!engineReady}
            onChange={(event) => setComputerOn(event.target.checked)}
          />
          {engineReady ? t('shell.ai.computer') : t('shell.ai.noEngine')}
        </label>
        <div className="chat-effort" ref={effortRef}>
          <button
            type="button"
            className="chat-effort-button"
            title={t('shell.ai.effort')}
            aria-expanded={effortOpen}
            onClick={() => setEffortOpen((open) => !open)}
          >
            <Gauge size={13} aria-hidden="true" />
            {t(`shell.ai.effort.${effort}`)}
          </button>
          {effortOpen ? <EffortCard value={effort} onChange={chooseEffort} modelId={modelIdOf(me)} /> : null}
        </div>
        <span className="chat-spacer" />
        {running ? (
          <button type="button" className="chat-bar-button is-stop" onClick={stop}>
            <Square size={12} aria-hidden="true" />
            {t('shell.ai.stop')}
          </button>
        ) : (
          <button
            type="button"
            className="chat-bar-button"
            disabled={messages.length === 0}
            onClick={() => {
              setMessages([]);
              setError('');
            }}
          >
            <Trash2 size={12} aria-hidden="true" />
            {t('shell.ai.clear')}
          </button>
        )}
      </div>

      <div className="chat-log" ref={logRef}>
        {messages.length === 0 ? (
          <div className="chat-empty">
            <span className="chat-empty-mark" aria-hidden="true">
              <Bot size={26} />
            </span>
            <h3 className="chat-empty-title">{t('shell.ai.emptyTitle')}</h3>
            <p className="chat-empty-text">{t('shell.ai.empty')}</p>
            <div className="chat-examples-title">{t('shell.ai.examples')}</div>
            <div className="chat-examples">
              {examplePrompts.map((key) => (
                <button key={key} type="button" className="chat-example" onClick={() => applyExample(key)}>
                  {t(key)}
                </button>
              ))}
            </div>
          </div>
        ) : null}
        {messages.map((message, index) =>
          index < shownFrom ? null : (
            <ChatMessage key={index - shownFrom} message={message} newest={index === messages.length - 1} />
          ),
        )}
        {running ? (
          <div className="chat-running" role="status">
            <span className="chat-dots" aria-hidden="true">
              <i />
              <i />
              <i />
            </span>
            {step ? t('shell.ai.running', { step }) : t('shell.ai.thinking')}
          </div>
        ) : null}
        {error ? (
          <div className="chat-error" role="alert">
            <TriangleAlert size={14} aria-hidden="true" />
            <span>{error}</span>
          </div>
        ) : null}
      </div>

      {registered === false ? (
        <div className="chat-login">
          <span>{t('shell.account.ai.needLogin')}</span>
          <button type="button" className="chat-login-button" onClick={onGoAccount}>
            {t('shell.account.ai.goLogin')}
          </button>
        </div>
      ) : (
        <div className="chat-composer">
          {attachments.length > 0 ? (
            <div className="chat-thumbs">
              {attachments.map((attachment) => (
                <div key={attachment.id} className="chat-thumb" title={attachment.name}>
                  <img src={attachment.url} alt={attachment.name} />
                  <button
                    type="button"
                    className="chat-thumb-remove"
                    title={t('shell.ai.attach.remove')}
                    aria-label={t('shell.ai.attach.remove')}
                    onClick={() => setAttachments((held) => held.filter((item) => item.id !== attachment.id))}
                  >
                    <X size={11} aria-hidden="true" />
                  </button>
                </div>
              ))}
            </div>
          ) : null}
          <div className="chat-compose-row">
            <button
              type="button"
              className="chat-attach"
              disabled={running || full}
              title={full ? t('shell.ai.attach.limit', { n: maxAttachments }) : t('shell.ai.attach.hint')}
              aria-label={t('shell.ai.attach')}
              onClick={() => void pick()}
            >
              <ImagePlus size={16} aria-hidden="true" />
            </button>
            <textarea
              ref={fieldRef}
              className="chat-field"
              rows={2}
              value={input}
              placeholder={t('shell.ai.placeholder')}
              onChange={(event) => setInput(event.target.value)}
              onKeyDown={onFieldKey}
              onPaste={onPaste}
            />
            <button type="button" className="chat-send" disabled={!canSend} onClick={() => void send()}>
              <Send size={14} aria-hidden="true" />
              {t('shell.ai.send')}
            </button>
          </div>
        </div>
      )}
    </div>
  );
}
