import { ArrowLeftRight, Eraser, Save } from 'lucide-react';
import { useState } from 'react';
import { useLang } from '../../host/lang';
import { translate } from '../../i18n';
import { fileExt, formatSize } from '../../kit/files';
import { joinClasses } from '../../kit/joinClasses';
import { Notice } from '../../kit/panelControls';
import { ActionsRow, CopyButton } from '../../kit/widgets';
import {
  builtInConvertBase,
  convertBaseUrl,
  loadRecentConversions,
  recordConversion,
  setConvertBaseUrl,
  targetsFor,
  uploadLimitBytes,
  type RecentConversion,
} from './convertClient';
import { failureText } from './failureText';
import { useConversionJob, type ChosenFile, type ConversionRules } from './useConversionJob';
import './convert.css';

const rules: ConversionRules = {
  // Over the limit is only a warning here: the file stays selected and can still be sent.
  check: (file, formats) => {
    const limit = uploadLimitBytes(formats);
    const tooLarge = formats !== null && limit !== null && file.size > limit;
    return {
      keep: true,
      notice: tooLarge ? translate('panel.convert.err.tooLarge', { size: formatSize(file.size), max: formats.max_upload_mb }) : '',
    };
  },
  failureText,
  preparing: 'panel.convert.stage.prepare',
  formatsFailure: (failure) => translate('panel.convert.err.server', { e: failureText(failure) }),
  pickFailure: (failure) => translate('panel.convert.err.pick', { e: failureText(failure) }),
  keepsFileOnFailedInfo: false,
  choiceClearsStage: false,
  takesHandoff: false,
};

/** Converts one file on the conversion service into a format it offers and saves it beside the source. */
export function ConvertPanel() {
  const { t } = useLang();
  const job = useConversionJob(rules);
  const { file, formats, target, stage, saved, error, busy } = job;
  const [recent, setRecent] = useState<RecentConversion[]>(loadRecentConversions);
  const [address, setAddress] = useState(convertBaseUrl);

  // A converted file is recorded even when the panel closed while it ran.
  const remember = (out: string, source: ChosenFile, format: string) =>
    setRecent(recordConversion({ name: source.name, target: format, out, ts: Date.now() }));

  const saveAddress = () => {
    setConvertBaseUrl(address);
    job.loadFormats();
  };

  const ext = file ? fileExt(file.name) : '';
  const targets = file ? targetsFor(formats, ext) : [];
  const unsupported = file !== null && formats !== null && targets.length === 0;

  return (
    <>
      <div className="field">
        <span className="field-label">{t('panel.convert.drop.label')}</span>
        <button type="button" className="drop-zone convert-drop" onClick={job.pick}>
          {file ? t('panel.convert.drop.selected', { name: file.name, size: formatSize(file.size) }) : t('panel.convert.drop.hint')}
        </button>
      </div>
      {unsupported ? (
        <Notice kind="error">{t('panel.convert.err.unsupported', { ext: ext || t('panel.convert.err.noExt') })}</Notice>
      ) : null}
      {targets.length > 0 ? (
        <div className="field">
          <span className="field-label">{t('panel.convert.target')}</span>
          <div className="convert-targets">
            {targets.map((name) => (
              <button
                type="button"
                key={name}
                className={joinClasses('convert-target', name === target && 'active')}
                onClick={() => job.setTarget(name)}
              >
                {name.toUpperCase()}
              </button>
            ))}
          </div>
        </div>
      ) : null}
      {error ? <Notice kind="error">{error}</Notice> : null}
      {stage ? <Notice kind="ok">{stage}</Notice> : null}
      {saved ? (
        <Notice kind="quiet">
          <div className="convert-saved">
            <span className="convert-path">{t('panel.convert.saved', { path: saved })}</span>
            <CopyButton text={saved} label={t('panel.convert.copyPath')} />
          </div>
        </Notice>
      ) : null}
      <ActionsRow hint={t('panel.convert.hint')}>
        <button type="button" className="primary-btn" disabled={!file || !target || busy} onClick={() => void job.start(remember)}>
          <ArrowLeftRight size={14} aria-hidden="true" />
          <span>{busy ? t('panel.convert.busy') : t('panel.convert.start')}</span>
        </button>
        <button type="button" className="ghost-btn" disabled={!file || busy} onClick={job.clear}>
          <Eraser size={14} aria-hidden="true" />
          <span>{t('panel.convert.clear')}</span>
        </button>
      </ActionsRow>
      <div className="field">
        <span className="field-label">{t('panel.convert.recent')}</span>
        {recent.length === 0 ? (
          <span className="convert-recent-empty">{t('panel.convert.recent.empty')}</span>
        ) : (
          <ul className="convert-recent">
            {recent.map((entry, index) => (
              <li key={`${entry.ts}-${index}`}>
                <span>
                  {String(entry.name)} → {String(entry.target).toUpperCase()}
                </span>
                <span className="convert-path">{String(entry.out)}</span>
              </li>
            ))}
          </ul>
        )}
      </div>
      <details className="convert-server">
        <summary>{t('panel.convert.serverUrl')}</summary>
        <div className="convert-server-row">
          <input
            type="text"
            className="convert-address"
            value={address}
            placeholder={builtInConvertBase()}
            spellCheck={false}
            onChange={(event) => setAddress(event.target.value)}
          />
          <button type="button" className="ghost-btn" onClick={saveAddress}>
            <Save size={14} aria-hidden="true" />
            <span>{t('panel.convert.serverSave')}</span>
          </button>
        </div>
      </details>
    </>
  );
}
