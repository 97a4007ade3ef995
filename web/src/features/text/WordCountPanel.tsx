import { useState } from 'react';
import { useLang } from '../../host/lang';
import { ActionsRow, CopyButton, TextField } from '../../kit/widgets';
import { takePendingText } from '../../tools/handoff';
import { countWords, type WordCounts } from './wordCount';
import './text.css';

export function WordCountPanel() {
  const { t } = useLang();
  const [input, setInput] = useState(takePendingText);
  const counts = countWords(input);

  const cells: readonly [keyof WordCounts, string][] = [
    ['chars', t('panel.word-count.chars')],
    ['charsNoSpace', t('panel.word-count.charsNoSpace')],
    ['words', t('panel.word-count.words')],
    ['lines', t('panel.word-count.lines')],
    ['paragraphs', t('panel.word-count.paragraphs')],
    ['chinese', t('panel.word-count.chinese')],
    ['letters', t('panel.word-count.letters')],
    ['digits', t('panel.word-count.digits')],
  ];

  return (
    <>
      <TextField
        label={t('panel.word-count.input')}
        value={input}
        onChange={setInput}
        placeholder={t('panel.word-count.inputPlaceholder')}
        rows={8}
      />
      <div className="text-stats">
        {cells.map(([name, label]) => (
          <div className="text-stat" key={name} data-count={name}>
            <span className="text-stat-value">{counts[name]}</span>
            <span className="text-stat-label">{label}</span>
          </div>
        ))}
      </div>
      <ActionsRow hint={input === '' ? t('panel.word-count.empty') : null}>
        <CopyButton text={input} label={t('panel.word-count.copy')} />
      </ActionsRow>
    </>
  );
}
