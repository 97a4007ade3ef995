import { useId, useState } from 'react';
import { useLang } from '../../host/lang';
import { CheckOption, Notice, RadioOption } from '../../kit/panelControls';
import { ActionsRow, CopyButton, OptionsRow, TextField } from '../../kit/widgets';
import { takePendingText } from '../../tools/handoff';
import { convertUrl, type UrlMode } from './urlCodec';
import './encoding.css';

export function UrlPanel() {
  const { t } = useLang();
  const group = useId();
  const [mode, setMode] = useState<UrlMode>('encode');
  const [full, setFull] = useState(true);
  const [input, setInput] = useState(takePendingText);
  const converted = input === '' ? '' : convertUrl(input, mode, full);
  const encoding = mode === 'encode';

  return (
    <>
      <OptionsRow>
        <RadioOption name={group} label={t('panel.url.encode')} checked={encoding} onSelect={() => setMode('encode')} />
        <RadioOption name={group} label={t('panel.url.decode')} checked={!encoding} onSelect={() => setMode('decode')} />
        {encoding ? <CheckOption label={t('panel.url.full')} checked={full} onChange={setFull} /> : null}
      </OptionsRow>
      {converted === null ? <Notice kind="error">{t('panel.url.decodeError')}</Notice> : null}
      <TextField
        label={encoding ? t('panel.url.inputRaw') : t('panel.url.inputEncoded')}
        value={input}
        onChange={setInput}
        placeholder={encoding ? t('panel.url.inputPlaceholderEncode') : t('panel.url.inputPlaceholderDecode')}
      />
      <ActionsRow hint={input === '' ? null : t('panel.url.chars', { n: input.length })}>
        <CopyButton text={converted ?? ''} label={t('panel.url.copy')} />
      </ActionsRow>
      <TextField
        label={t('panel.url.result')}
        value={converted ?? ''}
        placeholder={encoding ? t('panel.url.resultPlaceholderEncode') : t('panel.url.resultPlaceholderDecode')}
        readOnly
      />
    </>
  );
}
