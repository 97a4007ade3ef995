import { Check, Copy, Play } from 'lucide-react';
import { useState } from 'react';
import { useLang } from '../../host/lang';
import { copyWithHiddenArea } from '../../kit/copyText';
import { CheckOption } from '../../kit/panelControls';
import { ActionsRow, OptionsRow, TextField } from '../../kit/widgets';
import { takePendingText } from '../../tools/handoff';
import { dedupeLines } from './dedupe';
import { splitLines } from './lines';
import './text.css';

/**
 * Copies through the page's clipboard when it has one, and then reports only a completed write;
 * without it the copy command runs and the copy counts as made whatever it answers.
 */
async function copyResult(text: string): Promise<boolean> {
  if (navigator.clipboard && window.isSecureContext) {
    try {
      await navigator.clipboard.writeText(text);
      return true;
    } catch {
      return false;
    }
  }
  copyWithHiddenArea(text);
  return true;
}

export function DedupePanel() {
  const { t } = useLang();
  const [input, setInput] = useState(takePendingText);
  const [trimLine, setTrimLine] = useState(true);
  const [keepBlank, setKeepBlank] = useState(false);
  const [result, setResult] = useState('');
  const [copied, setCopied] = useState(false);

  const run = () => {
    setResult(dedupeLines(input, { trimLine, keepBlank }));
    setCopied(false);
  };

  const copy = async () => {
    if (result === '') return;
    if (await copyResult(result)) setCopied(true);
  };

  return (
    <>
      <TextField
        label={t('panel.dedupe.input')}
        value={input}
        onChange={setInput}
        placeholder={t('panel.dedupe.inputPlaceholder')}
        mono={false}
      />
      <OptionsRow>
        <CheckOption label={t('panel.dedupe.trimLine')} checked={trimLine} onChange={setTrimLine} />
        <CheckOption label={t('panel.dedupe.keepBlank')} checked={keepBlank} onChange={setKeepBlank} />
      </OptionsRow>
      <ActionsRow hint={input === '' ? null : t('panel.dedupe.count', { n: splitLines(input).length })}>
        <button type="button" className="primary-btn" onClick={run}>
          <Play size={14} aria-hidden="true" />
          <span>{t('panel.dedupe.run')}</span>
        </button>
        <button type="button" className="ghost-btn" disabled={result === ''} onClick={() => void copy()}>
          {copied ? <Check size={14} aria-hidden="true" /> : <Copy size={14} aria-hidden="true" />}
          <span>{copied ? t('panel.dedupe.copied') : t('panel.dedupe.copy')}</span>
        </button>
      </ActionsRow>
      <TextField
        label={t('panel.dedupe.result')}
        value={result}
        placeholder={t('panel.dedupe.resultPlaceholder')}
        readOnly
      />
    </>
  );
}
