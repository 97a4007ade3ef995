import { useState } from 'react';
import { errorText } from '../../host/bridge';
import { useLang } from '../../host/lang';
import { formatSize } from '../../kit/files';
import { FilePick } from '../../kit/FilePick';
import { Notice } from '../../kit/panelControls';
import { CopyButton } from '../../kit/widgets';
import { hashFiles, type FileHashes } from './fileHashes';
import './rename.css';

const algorithms = [
  ['MD5', 'md5'],
  ['SHA-256', 'sha256'],
  ['SHA-1', 'sha1'],
  ['SHA-512', 'sha512'],
] as const;

function HashRows({ hashes }: { hashes: FileHashes }) {
  const { t } = useLang();
  return (
    <div className="hash-file">
      <div className="hash-file-head">
        <span>{hashes.name}</span>
        <span className="hash-file-size">{formatSize(hashes.size)}</span>
      </div>
      {algorithms.map(([label, key]) => {
        const value = hashes[key];
        if (value === undefined) return null;
        return (
          <div key={key} className="hash-row" data-algo={label}>
            <span className="hash-label">{label}</span>
            <span className="hash-value">{value}</span>
            <CopyButton text={value} label={t('panel.file-hash.copy', { label })} />
          </div>
        );
      })}
    </div>
  );
}

export function FileHashPanel() {
  const { t } = useLang();
  const [chosenNames, setChosenNames] = useState('');
  const [results, setResults] = useState<FileHashes[]>([]);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const hashChosen = async (chosen: File[]) => {
    setChosenNames(chosen.map((file) => file.name).join(', '));
    setBusy(true);
    setError(null);
    try {
      setResults(await hashFiles(chosen));
    } catch (failure) {
      setError(errorText(failure));
    } finally {
      setBusy(false);
    }
  };

  return (
    <>
      <FilePick label={t('panel.file-hash.pick')} multiple disabled={busy} onFiles={(files) => void hashChosen(files)} chosen={chosenNames} />
      {busy ? <Notice kind="quiet">{t('panel.file-hash.busy')}</Notice> : null}
      {error !== null ? <Notice kind="error">{t('panel.file-hash.failed', { e: error })}</Notice> : null}
      {results.map((hashes, index) => (
        <HashRows key={`${index}-${hashes.name}`} hashes={hashes} />
      ))}
      {results.length === 0 && !busy ? (
        <Notice kind="quiet">{`${t('panel.file-hash.empty')} ${t('panel.file-hash.limits')}`}</Notice>
      ) : null}
    </>
  );
}
