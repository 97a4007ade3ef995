import { useEffect, useState } from 'react';
import { useLang } from '../../host/lang';
import { fileInfo, formatSize, readTextFile, textFileLimit } from '../../kit/files';
import { CheckOption, Notice } from '../../kit/panelControls';
import { ActionsRow, CopyButton, OptionsRow, TextField } from '../../kit/widgets';
import { takePendingFile, takePendingText } from '../../tools/handoff';
import { LineField } from './LineField';
import { replaceText } from './replaceText';
import './text.css';

/**
 * Loads a handed-off file as the input once: its size first, so a large file is only named. Any
 * failure leaves the input as it was; an answer after the panel closed is dropped.
 */
function useHandedOffFile(onText: (text: string) => void): string | null {
  const [path] = useState(takePendingFile);
  const [tooLarge, setTooLarge] = useState<string | null>(null);

  useEffect(() => {
    if (path === '') return;
    let open = true;
    const load = async () => {
      const info = await fileInfo(path);
      if (!open) return;
      if (info.size > textFileLimit) {
        setTooLarge(formatSize(info.size));
        return;
      }
      const text = await readTextFile(path);
      if (open) onText(text);
    };
    load().catch(() => undefined);
    return () => {
      open = false;
    };
  }, [path, onText]);

  return tooLarge;
}

export function ReplacePanel() {
  const { t } = useLang();
  const [input, setInput] = useState(takePendingText);
  const [find, setFind] = useState('');
  const [replacement, setReplacement] = useState('');
  const [useRegex, setUseRegex] = useState(false);
  const [caseSensitive, setCaseSensitive] = useState(true);
  const tooLarge = useHandedOffFile(setInput);

  const outcome = replaceText(input, find, replacement, { useRegex, caseSensitive });
  let hint: string | null = null;
  if (find === '') hint = t('panel.replace.hint');
  else if (outcome.error === undefined) hint = t('panel.replace.replaced', { n: outcome.count });

  return (
    <>
      <TextField label={t('panel.replace.input')} value={input} onChange={setInput} placeholder={t('panel.replace.inputPlaceholder')} />
      {tooLarge !== null ? <Notice kind="quiet">{t('panel.replace.fileTooLarge', { size: tooLarge })}</Notice> : null}
      <div className="text-replace-fields">
        <LineField
          label={t('panel.replace.find')}
          value={find}
          onChange={setFind}
          placeholder={useRegex ? t('panel.replace.findPlaceholderRegex') : t('panel.replace.findPlaceholder')}
        />
        <LineField
          label={t('panel.replace.replaceWith')}
          value={replacement}
          onChange={setReplacement}
          placeholder={useRegex ? t('panel.replace.replacePlaceholderRegex') : t('panel.replace.replacePlaceholder')}
        />
      </div>
      <OptionsRow>
        <CheckOption label={t('panel.replace.useRegex')} checked={useRegex} onChange={setUseRegex} />
        <CheckOption label={t('panel.replace.caseSensitive')} checked={caseSensitive} onChange={setCaseSensitive} />
      </OptionsRow>
      {outcome.error !== undefined ? <Notice kind="error">{t('panel.replace.regexError', { msg: outcome.error })}</Notice> : null}
      <ActionsRow hint={hint}>
        <CopyButton text={outcome.result} label={t('panel.replace.copy')} />
      </ActionsRow>
      <TextField
        label={t('panel.replace.result')}
        value={outcome.result}
        placeholder={t('panel.replace.resultPlaceholder')}
        readOnly
      />
    </>
  );
}
