import { Eraser, Play, Undo2 } from 'lucide-react';
import { useMemo, useState } from 'react';
import { useLang } from '../../host/lang';
import { joinClasses } from '../../kit/joinClasses';
import { FilePick } from '../../kit/FilePick';
import { CheckOption, Notice } from '../../kit/panelControls';
import { ActionsRow } from '../../kit/widgets';
import { NameField } from './NameField';
import { nameOf, parseStartIndex, type PreviewRow, type RenameOptions } from './renamePlan';
import { useRenamer, type RenameResult } from './useRenamer';
import './rename.css';

function PreviewList({ rows }: { rows: readonly PreviewRow[] }) {
  const { t } = useLang();
  return (
    <ul className="rename-preview">
      {rows.map((row) => (
        <li key={row.path} className="rename-row">
          <span className="rename-from">{row.from}</span>
          <span className="rename-arrow">→</span>
          <span className={joinClasses('rename-to', row.block && 'is-blocked', row.changed ? 'is-changed' : 'is-same')}>{row.to}</span>
          {row.block ? <span className="rename-mark">{t(`panel.rename.block.${row.block}`)}</span> : null}
        </li>
      ))}
    </ul>
  );
}

function ResultList({ results }: { results: readonly RenameResult[] }) {
  const { t } = useLang();
  const failed = results.filter((result) => !result.ok).length;
  return (
    <>
      <Notice kind={failed > 0 ? 'error' : 'ok'}>
        {t('panel.rename.result', {
          ok: results.length - failed,
          fail: failed > 0 ? t('panel.rename.result.failed', { n: failed }) : '',
          note: failed > 0 ? t('panel.rename.result.note') : '',
        })}
      </Notice>
      <ul className="rename-results">
        {results.map((result, index) => (
          <li key={index} className="rename-result">
            <span className={result.ok ? 'rename-ok' : 'rename-fail'}>{t(result.ok ? 'panel.rename.ok' : 'panel.rename.fail')}</span>
            <span>
              {nameOf(result.from)}
              {' → '}
              {result.to}
            </span>
            {result.error ? <span className="rename-error">{result.error}</span> : null}
          </li>
        ))}
      </ul>
    </>
  );
}

export function RenamePanel() {
  const { t } = useLang();
  const [find, setFind] = useState('');
  const [replace, setReplace] = useState('');
  const [prefix, setPrefix] = useState('');
  const [suffix, setSuffix] = useState('');
  const [startIndex, setStartIndex] = useState('1');
  const [useRegex, setUseRegex] = useState(false);
  const options = useMemo<RenameOptions>(
    () => ({ find, replace, prefix, suffix, startIndex: parseStartIndex(startIndex), useRegex }),
    [find, replace, prefix, suffix, startIndex, useRegex],
  );
  const renamer = useRenamer(options);
  const { files, rows, toApply, results, busy, error } = renamer;
  const blocked = rows.filter((row) => row.block !== null).length;

  return (
    <>
      <FilePick
        title={t('panel.rename.pick.label')}
        label={t('panel.rename.pick.button')}
        disabled={busy}
        onPick={() => void renamer.pick()}
        chosen={files.length > 0 ? t('panel.rename.selected', { n: files.length }) : undefined}
        hint={t('panel.rename.none')}
      />
      <div className="rename-fields">
        <NameField label={t('panel.rename.find')} value={find} onChange={setFind} placeholder={t('panel.rename.find.placeholder')} />
        <NameField
          label={t('panel.rename.replace')}
          value={replace}
          onChange={setReplace}
          placeholder={t('panel.rename.replace.placeholder')}
        />
      </div>
      <div className="rename-fields is-affixes">
        <NameField label={t('panel.rename.prefix')} value={prefix} onChange={setPrefix} placeholder={t('panel.rename.prefix.placeholder')} />
        <NameField label={t('panel.rename.suffix')} value={suffix} onChange={setSuffix} placeholder={t('panel.rename.suffix.placeholder')} />
        <NameField
          label={t('panel.rename.startIndex')}
          value={startIndex}
          onChange={setStartIndex}
          type="number"
          className="rename-start"
        />
      </div>
      <CheckOption label={t('panel.rename.regex')} checked={useRegex} onChange={setUseRegex} />
      {error ? <Notice kind="error">{t(error.key, { e: error.e })}</Notice> : null}
      {files.length > 0 ? (
        <div className="field">
          <span className="field-label">
            {t('panel.rename.preview', {
              n: toApply.length,
              m: files.length,
              blocked: blocked > 0 ? t('panel.rename.preview.blocked', { n: blocked }) : '',
            })}
          </span>
          <PreviewList rows={rows} />
        </div>
      ) : (
        <Notice kind="quiet">{`${t('panel.rename.empty')} ${t('panel.rename.empty.detail')}`}</Notice>
      )}
      {results ? <ResultList results={results} /> : null}
      <ActionsRow hint={t('panel.rename.hint')}>
        <button type="button" className="primary-btn" disabled={busy || toApply.length === 0} onClick={() => void renamer.apply()}>
          <Play size={14} aria-hidden="true" />
          <span>{busy ? t('panel.rename.busy') : t('panel.rename.apply', { n: toApply.length })}</span>
        </button>
        <button type="button" className="ghost-btn" disabled={!renamer.canUndo} onClick={() => void renamer.undo()}>
          <Undo2 size={14} aria-hidden="true" />
          <span>{t('panel.rename.undo')}</span>
        </button>
        <button type="button" className="ghost-btn" disabled={busy || files.length === 0} onClick={renamer.clear}>
          <Eraser size={14} aria-hidden="true" />
          <span>{t('panel.rename.clear')}</span>
        </button>
      </ActionsRow>
    </>
  );
}
