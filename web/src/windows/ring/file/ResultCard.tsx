import { Check, TriangleAlert } from 'lucide-react';
import { useState } from 'react';
import { clipboardCopy } from '../../../host/commands';
import { useLang } from '../../../host/lang';
import { joinClasses } from '../../../kit';

export interface ResultCardProps {
  title: string;
  name: string;
  summary?: string;
  folder?: string;
  text?: string;
  error?: string;
  onRetry?: () => void;
  onBack?: () => void;
  onDone: () => void;
}

const previewLength = 220;

type CopyState = 'idle' | 'copied' | 'failed';

/**
 * The outcome of one file operation over the dimmed ring. Copy goes through the backend's own
 * write, so the clipboard history does not record the program's copy.
 */
export function ResultCard({ title, name, summary, folder, text, error, onRetry, onBack, onDone }: ResultCardProps) {
  const { t } = useLang();
  const [copy, setCopy] = useState<CopyState>('idle');

  const copyText = async (copied: string) => {
    let written = false;
    try {
      written = (await clipboardCopy({ text: copied })) === true;
    } catch {
      written = false;
    }
    setCopy(written ? 'copied' : 'failed');
  };

  const copyLabel = copy === 'copied' ? 'shell.file.result.copied' : copy === 'failed' ? 'shell.file.result.copyFail' : 'shell.file.result.copy';
  const copyable = !error && text ? text : null;

  return (
    <div className={joinClasses('zmr-card', error && 'err')} role="dialog" aria-label={title}>
      <div className="zmr-card-head">
        <span className="zmr-check">{error ? <TriangleAlert size={16} aria-hidden="true" /> : <Check size={16} aria-hidden="true" />}</span>
        <div className="zmr-card-titles">
          <span className="zmr-card-title">{title}</span>
          <span className="zmr-card-name">{name}</span>
        </div>
      </div>
      <div className="zmr-card-body">
        <p className="zmr-card-sum">{error ?? summary}</p>
        {!error && text ? <pre className="zmr-card-out">{Array.from(text).slice(0, previewLength).join('')}</pre> : null}
        {folder ? (
          <p className="zmr-card-folder">
            <span>{t('shell.file.result.folder')}</span>
            <span className="zmr-card-path">{folder}</span>
          </p>
        ) : null}
      </div>
      <div className="zmr-card-actions">
        {copyable !== null ? (
          <button type="button" className="zmr-btn" onClick={() => void copyText(copyable)}>
            {t(copyLabel)}
          </button>
        ) : null}
        {onRetry ? (
          <button type="button" className="zmr-btn" onClick={onRetry}>
            {t('shell.file.result.retry')}
          </button>
        ) : null}
        {onBack ? (
          <button type="button" className="zmr-btn" onClick={onBack}>
            {t('shell.file.result.back')}
          </button>
        ) : null}
        <button type="button" className="zmr-btn primary" onClick={onDone}>
          {t('shell.file.result.done')}
        </button>
      </div>
    </div>
  );
}
