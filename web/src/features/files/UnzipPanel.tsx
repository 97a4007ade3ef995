import { Eraser, PackageOpen } from 'lucide-react';
import { useEffect, useState } from 'react';
import { useDroppedPath } from '../../host/dragDrop';
import { useLang } from '../../host/lang';
import { formatSize } from '../../kit/files';
import { Notice } from '../../kit/panelControls';
import { ActionsRow, CopyButton } from '../../kit/widgets';
import { takePendingFile } from '../../tools/handoff';
import { useUnzip } from './useUnzip';
import './files.css';

/** Extracts one archive into a new folder beside it, on this machine. */
export function UnzipPanel() {
  const { t } = useLang();
  const unzip = useUnzip();
  const { choose, result } = unzip;
  const [handedOff] = useState(takePendingFile);

  useEffect(() => {
    if (handedOff !== '') choose(handedOff);
  }, [handedOff, choose]);

  useDroppedPath(choose);

  return (
    <>
      <div className="field">
        <span className="field-label">{t('panel.unzip.pick')}</span>
        <button type="button" className="drop-zone" onClick={unzip.pick}>
          {unzip.file
            ? t('panel.unzip.selected', { name: unzip.file.name, size: formatSize(unzip.file.size) })
            : t('panel.unzip.hint')}
        </button>
      </div>
      {unzip.error ? <Notice kind="error">{unzip.error}</Notice> : null}
      {result ? (
        <Notice kind="ok">
          <div className="unzip-result">
            <span>{t('panel.unzip.done', { files: result.files, dirs: result.dirs, size: formatSize(result.bytes) })}</span>
            <span className="unzip-dir">{result.dir}</span>
            <div>
              <CopyButton text={result.dir} label={t('panel.unzip.copyPath')} />
            </div>
            {result.skipped.length > 0 ? (
              <>
                <span>{t('panel.unzip.skipped', { n: result.skipped.length })}</span>
                <ul className="unzip-skipped">
                  {result.skipped.map((text, index) => (
                    <li key={index}>{text}</li>
                  ))}
                </ul>
              </>
            ) : null}
          </div>
        </Notice>
      ) : null}
      <ActionsRow hint={t('panel.unzip.note')}>
        <button type="button" className="primary-btn" disabled={!unzip.file || unzip.busy} onClick={unzip.start}>
          <PackageOpen size={14} aria-hidden="true" />
          <span>{unzip.busy ? t('panel.unzip.busy') : t('panel.unzip.start')}</span>
        </button>
        <button type="button" className="ghost-btn" disabled={!unzip.file || unzip.busy} onClick={unzip.clear}>
          <Eraser size={14} aria-hidden="true" />
          <span>{t('panel.unzip.clear')}</span>
        </button>
      </ActionsRow>
    </>
  );
}
