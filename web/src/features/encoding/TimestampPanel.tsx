import { Clock3 } from 'lucide-react';
import { useId, useState } from 'react';
import { useLang } from '../../host/lang';
import { Notice, RadioOption } from '../../kit/panelControls';
import { ActionsRow, CopyButton, OptionsRow, TextField } from '../../kit/widgets';
import { takePendingText } from '../../tools/handoff';
import { convertTimestamp, isIntegerText, type TimeUnit } from './timestamp';
import './encoding.css';

export function TimestampPanel() {
  const { t } = useLang();
  const group = useId();
  // Taken once when the panel opens, in whole seconds.
  const [nowSeconds] = useState(() => Math.floor(Date.now() / 1000));
  const [unit, setUnit] = useState<TimeUnit>('sec');
  const [input, setInput] = useState(takePendingText);
  const outcome = convertTimestamp(input, unit);

  let output = '';
  let extra: string | null = null;
  let error: string | null = null;
  if (outcome.kind === 'date') {
    output = outcome.output;
    extra = `UTC: ${outcome.utc}`;
  } else if (outcome.kind === 'timestamp') {
    output = outcome.output;
    extra = t('panel.timestamp.localTime', { time: outcome.local });
  } else if (outcome.kind === 'outOfRange') {
    error = t('panel.timestamp.errRange');
  } else if (outcome.kind === 'unreadable') {
    error = t('panel.timestamp.errFormat');
  }

  let hint: string | null = null;
  if (input.trim() !== '') hint = isIntegerText(input) ? t('panel.timestamp.hintToDate') : t('panel.timestamp.hintToTimestamp');

  return (
    <>
      <div className="enc-now">
        <div className="enc-now-text">
          <span className="enc-now-title">{t('panel.timestamp.now')}</span>
          <span className="enc-now-desc">{t('panel.timestamp.nowDesc', { s: nowSeconds, ms: nowSeconds * 1000 })}</span>
        </div>
        <button type="button" className="ghost-btn" onClick={() => setInput(String(nowSeconds))}>
          <Clock3 size={14} aria-hidden="true" />
          <span>{t('panel.timestamp.fillNow')}</span>
        </button>
      </div>
      <OptionsRow>
        <RadioOption name={group} label={t('panel.timestamp.unitSec')} checked={unit === 'sec'} onSelect={() => setUnit('sec')} />
        <RadioOption name={group} label={t('panel.timestamp.unitMs')} checked={unit === 'ms'} onSelect={() => setUnit('ms')} />
      </OptionsRow>
      {error !== null ? <Notice kind="error">{error}</Notice> : null}
      <TextField
        label={t('panel.timestamp.input')}
        value={input}
        onChange={setInput}
        placeholder={t('panel.timestamp.inputPlaceholder')}
        rows={3}
      />
      <ActionsRow hint={hint}>
        <CopyButton text={output} label={t('panel.timestamp.copy')} />
      </ActionsRow>
      <TextField
        label={t('panel.timestamp.result')}
        value={output}
        placeholder={t('panel.timestamp.resultPlaceholder')}
        rows={3}
        readOnly
      />
      {extra !== null ? <div className="enc-extra">{extra}</div> : null}
    </>
  );
}
