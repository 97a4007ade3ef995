import { ShieldAlert } from 'lucide-react';
import { useId, useState } from 'react';
import { errorText } from '../host/bridge';
import { useLang } from '../host/lang';
import { sendAppeal } from './account';
import { appealMaxChars, appealMinChars, checkAppeal } from './appealLimits';
import type { MeAnswer } from './session';
import './banNotice.css';

export interface BanNoticeProps {
  /** The account answer; nothing shows unless it says the account is suspended. */
  me?: MeAnswer | null;
  /** Called after an appeal was sent, so the host reloads the account. */
  onDone: () => void;
}

interface AppealFormProps {
  /** The service's reply to a rejected appeal, or null when none was rejected. */
  rejectedReply: string | null;
  onDone: () => void;
}

function AppealForm({ rejectedReply, onDone }: AppealFormProps) {
  const { t } = useLang();
  const fieldId = useId();
  const [text, setText] = useState('');
  const [sending, setSending] = useState(false);
  const [failure, setFailure] = useState('');
  const check = checkAppeal(text);

  const send = async () => {
    if (sending || !check.sendable) return;
    setSending(true);
    setFailure('');
    try {
      await sendAppeal(check.trimmed);
      setText('');
      onDone();
    } catch (error) {
      setFailure(errorText(error));
    } finally {
      setSending(false);
    }
  };

  let label = t('shell.ban.submit');
  if (sending) label = t('shell.ban.sending');
  else if (rejectedReply !== null) label = t('shell.ban.again');

  return (
    <div className="ban-form">
      {rejectedReply !== null ? <p className="ban-rejected">{t('shell.ban.rejected', { reply: rejectedReply })}</p> : null}
      <label className="ban-hint" htmlFor={fieldId}>
        {t('shell.ban.hint')}
      </label>
      <textarea
        id={fieldId}
        className="ban-text"
        rows={3}
        maxLength={appealMaxChars}
        placeholder={t('shell.ban.placeholder', { min: appealMinChars, max: appealMaxChars })}
        value={text}
        onChange={(event) => setText(event.target.value)}
      />
      <div className="ban-form-foot">
        <span className="ban-count">
          {check.count} / {appealMaxChars}
        </span>
        {check.tooShort ? <span className="ban-tip">{t('shell.ban.tooShort', { n: appealMinChars })}</span> : null}
        <button type="button" className="ban-send" disabled={sending || !check.sendable} onClick={() => void send()}>
          {label}
        </button>
      </div>
      {failure ? (
        <p className="ban-error" role="alert">
          {failure}
        </p>
      ) : null}
    </div>
  );
}

/**
 * The notice of a suspended account, with the appeal form where an appeal can be made. Shared by
 * every screen that talks to the service for the user (the account and the assistant).
 */
export function BanNotice({ me, onDone }: BanNoticeProps) {
  const { t } = useLang();
  if (me?.banned !== true) return null;
  let body;
  if (me.registered !== true) body = <p className="ban-note">{t('shell.ban.needAccount')}</p>;
  else if (me.appeal?.status === 'pending') body = <p className="ban-note">{t('shell.ban.pending')}</p>;
  else body = <AppealForm rejectedReply={me.appeal?.status === 'rejected' ? me.appeal.reply || '—' : null} onDone={onDone} />;
  return (
    <section className="ban-notice">
      <h2 className="ban-title">
        <ShieldAlert size={16} aria-hidden="true" />
        {t('shell.ban.title')}
      </h2>
      <p className="ban-reason">{t('shell.ban.reason', { reason: me.ban_reason || '—' })}</p>
      {body}
    </section>
  );
}
