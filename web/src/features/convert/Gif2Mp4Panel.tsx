import { Eraser, FilePlay } from 'lucide-react';
import { useLang } from '../../host/lang';
import { translate } from '../../i18n';
import { fileExt, formatSize } from '../../kit/files';
import { Notice } from '../../kit/panelControls';
import { ActionsRow, CopyButton } from '../../kit/widgets';
import { uploadLimitBytes } from './convertClient';
import { failureText, stripErrorPrefix } from './failureText';
import { useConversionJob, type ConversionRules } from './useConversionJob';
import './convert.css';

const shownFailure = (failure: unknown) => stripErrorPrefix(failureText(failure));

const rules: ConversionRules = {
  target: 'mp4',
  contentType: 'image/gif',
  // Without the formats the size check is left out; the service still has the last word.
  check: (file, formats) => {
    const limit = uploadLimitBytes(formats);
    if (fileExt(file.name) !== 'gif') return { keep: false, notice: translate('panel.gif2mp4.err.notGif') };
    if (formats !== null && limit !== null && file.size > limit) {
      return { keep: false, notice: translate('panel.gif2mp4.err.tooLarge', { size: formatSize(file.size), max: formats.max_upload_mb }) };
    }
    return { keep: true, notice: '' };
  },
  failureText: shownFailure,
  keepsFileOnFailedInfo: true,
  choiceClearsStage: true,
  takesHandoff: true,
};

/** Turns a GIF into an MP4 on the conversion service and saves it beside the GIF. */
export function Gif2Mp4Panel() {
  const { t } = useLang();
  const job = useConversionJob(rules);
  const { file, stage, saved, error, busy } = job;

  return (
    <>
      <div className="field">
        <span className="field-label">{t('panel.gif2mp4.pick')}</span>
        <button type="button" className="drop-zone convert-drop is-compact" onClick={job.pick}>
          {file ? t('panel.gif2mp4.selected', { name: file.name, size: formatSize(file.size) }) : t('panel.gif2mp4.hint')}
        </button>
      </div>
      {error ? <Notice kind="error">{error}</Notice> : null}
      {stage && !error ? <Notice kind="ok">{stage}</Notice> : null}
      {saved ? (
        <Notice kind="quiet">
          <div className="convert-saved">
            <span className="convert-path">{t('panel.gif2mp4.done', { path: saved })}</span>
            <CopyButton text={saved} label={t('panel.gif2mp4.copyPath')} />
          </div>
        </Notice>
      ) : null}
      <ActionsRow hint={t('panel.gif2mp4.note')}>
        <button type="button" className="primary-btn" disabled={!file || busy} onClick={() => void job.start()}>
          <FilePlay size={14} aria-hidden="true" />
          <span>{busy ? t('panel.gif2mp4.busy') : t('panel.gif2mp4.start')}</span>
        </button>
        <button type="button" className="ghost-btn" disabled={!file || busy} onClick={job.clear}>
          <Eraser size={14} aria-hidden="true" />
          <span>{t('panel.gif2mp4.clear')}</span>
        </button>
      </ActionsRow>
    </>
  );
}
