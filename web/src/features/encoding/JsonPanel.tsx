import { Minimize2 } from 'lucide-react';
import { useId, useState } from 'react';
import { useLang } from '../../host/lang';
import { Notice } from '../../kit/panelControls';
import { ActionsRow, CopyButton, OptionsRow, TextField } from '../../kit/widgets';
import { takePendingText } from '../../tools/handoff';
import { formatJson, jsonIndents, minifyJson, type JsonIndent } from './jsonFormat';
import './encoding.css';

export function JsonPanel() {
  const { t } = useLang();
  const indentId = useId();
  const [input, setInput] = useState(takePendingText);
  const [indent, setIndent] = useState<JsonIndent>(2);
  const outcome = formatJson(input, indent);
  const output = outcome.kind === 'ok' ? outcome.output : '';

  const minify = () => {
    const compact = minifyJson(input);
    if (compact !== null) setInput(compact);
  };

  return (
    <>
      <TextField label={t('panel.json.input')} value={input} onChange={setInput} placeholder={t('panel.json.inputPlaceholder')} />
      <OptionsRow>
        <label className="enc-inline" htmlFor={indentId}>
          {t('panel.json.indent')}
        </label>
        <select
          id={indentId}
          className="select-input"
          value={indent}
          onChange={(event) => setIndent(Number(event.target.value) as JsonIndent)}
        >
          {jsonIndents.map((n) => (
            <option key={n} value={n}>
              {t('panel.json.indentOption', { n })}
            </option>
          ))}
        </select>
        <button type="button" className="ghost-btn" disabled={input === ''} onClick={minify}>
          <Minimize2 size={14} aria-hidden="true" />
          <span>{t('panel.json.minify')}</span>
        </button>
      </OptionsRow>
      {outcome.kind === 'invalid' ? <Notice kind="error">{t('panel.json.invalid', { msg: outcome.message })}</Notice> : null}
      {outcome.kind === 'ok' ? <Notice kind="ok">{t('panel.json.valid')}</Notice> : null}
      <ActionsRow hint={input === '' ? null : t('panel.json.chars', { n: input.length })}>
        <CopyButton text={output} label={t('panel.json.copy')} />
      </ActionsRow>
      <TextField label={t('panel.json.result')} value={output} placeholder={t('panel.json.resultPlaceholder')} readOnly />
    </>
  );
}
