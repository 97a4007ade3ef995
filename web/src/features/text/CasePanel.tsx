import { useState } from 'react';
import { useLang } from '../../host/lang';
import { Segmented } from '../../kit/panelControls';
import { ActionsRow, CopyButton, TextField } from '../../kit/widgets';
import { takePendingText } from '../../tools/handoff';
import { convertCase, type CaseMode } from './caseConvert';
import './text.css';

export function CasePanel() {
  const { t } = useLang();
  const [mode, setMode] = useState<CaseMode>('upper');
  const [input, setInput] = useState(takePendingText);
  const result = convertCase(input, mode);

  const modes = [
    { value: 'upper', label: t('panel.case.upper') },
    { value: 'lower', label: t('panel.case.lower') },
    { value: 'title', label: t('panel.case.title') },
    { value: 'sentence', label: t('panel.case.sentence') },
    { value: 'swap', label: t('panel.case.swap') },
  ] as const;

  return (
    <>
      <Segmented options={modes} value={mode} onChange={setMode} />
      <TextField
        label={t('panel.case.input')}
        value={input}
        onChange={setInput}
        placeholder={t('panel.case.inputPlaceholder')}
      />
      <ActionsRow hint={input === '' ? null : t('panel.case.chars', { n: input.length })}>
        <CopyButton text={result} label={t('panel.case.copy')} />
      </ActionsRow>
      <TextField label={t('panel.case.result')} value={result} placeholder={t('panel.case.resultPlaceholder')} readOnly />
    </>
  );
}
