import { RotateCcw } from 'lucide-react';
import { useState } from 'react';
import { useLang } from '../../host/lang';
import { CheckOption } from '../../kit/panelControls';
import { ActionsRow, CopyButton, OptionsRow, TextField } from '../../kit/widgets';
import { takePendingText } from '../../tools/handoff';
import { charsSaved, defaultTrimOptions, trimText, type TrimOptions } from './trimText';
import './text.css';

export function TrimPanel() {
  const { t } = useLang();
  const [input, setInput] = useState(takePendingText);
  const [options, setOptions] = useState<TrimOptions>(defaultTrimOptions);
  const result = trimText(input, options);

  const switches: readonly [keyof TrimOptions, string][] = [
    ['trimLine', t('panel.trim.trimLine')],
    ['dropBlank', t('panel.trim.dropBlank')],
    ['collapseSpace', t('panel.trim.collapseSpace')],
    ['dropAllSpace', t('panel.trim.dropAllSpace')],
    ['trimBlankAround', t('panel.trim.trimBlankAround')],
  ];

  return (
    <>
      <TextField label={t('panel.trim.input')} value={input} onChange={setInput} placeholder={t('panel.trim.inputPlaceholder')} />
      <OptionsRow>
        {switches.map(([name, label]) => (
          <CheckOption
            key={name}
            label={label}
            checked={options[name]}
            onChange={(on) => setOptions((now) => ({ ...now, [name]: on }))}
          />
        ))}
      </OptionsRow>
      <ActionsRow hint={input === '' ? null : t('panel.trim.saved', { n: charsSaved(input, result) })}>
        <CopyButton text={result} label={t('panel.trim.copy')} />
        <button type="button" className="ghost-btn" onClick={() => setOptions(defaultTrimOptions)}>
          <RotateCcw size={14} aria-hidden="true" />
          <span>{t('panel.trim.reset')}</span>
        </button>
      </ActionsRow>
      <TextField label={t('panel.trim.result')} value={result} placeholder={t('panel.trim.resultPlaceholder')} readOnly />
    </>
  );
}
