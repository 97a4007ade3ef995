import { useId, useState } from 'react';
import { useLang } from '../../host/lang';
import { Notice, RadioOption } from '../../kit/panelControls';
import { ActionsRow, CopyButton, OptionsRow, TextField } from '../../kit/widgets';
import { takePendingText } from '../../tools/handoff';
import { convertBase64, type Base64Mode } from './base64Codec';
import './encoding.css';

export function Base64Panel() {
  const { t } = useLang();
  const group = useId();
  const [mode, setMode] = useState<Base64Mode>('encode');
  const [input, setInput] = useState(takePendingText);
  const converted = input === '' ? '' : convertBase64(input, mode);
  const encoding = mode === 'encode';

  return (
    <>
      <OptionsRow>
        <RadioOption name={group} label={t('panel.base64.toBase64')} checked={encoding} onSelect={() => setMode('encode')} />
        <RadioOption name={group} label={t('panel.base64.fromBase64')} checked={!encoding} onSelect={() => setMode('decode')} />
      </OptionsRow>
      {converted === null ? <Notice kind="error">{t('panel.base64.decodeError')}</Notice> : null}
      <TextField
        label={encoding ? t('panel.base64.inputText') : t('panel.base64.inputBase64')}
        value={input}
        onChange={setInput}
        placeholder={encoding ? t('panel.base64.inputPlaceholderEncode') : t('panel.base64.inputPlaceholderDecode')}
      />
      <ActionsRow hint={input === '' ? null : t('panel.base64.chars', { n: input.length })}>
        <CopyButton text={converted ?? ''} label={t('panel.base64.copy')} />
      </ActionsRow>
      <TextField
        label={t('panel.base64.result')}
        value={converted ?? ''}
        placeholder={encoding ? t('panel.base64.resultPlaceholderEncode') : t('panel.base64.resultPlaceholderDecode')}
        readOnly
      />
    </>
  );
}
