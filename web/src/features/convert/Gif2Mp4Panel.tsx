import { Eraser, FilePlay } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { droppedPath, onDragDrop } from '../../host/dragDrop';
import { useLang } from '../../host/lang';
import { translate } from '../../i18n';
import { fileExt, formatSize, loadFile, pickFiles, saveBeside } from '../../kit/files';
import { Notice } from '../../kit/panelControls';
import { ActionsRow, CopyButton } from '../../kit/widgets';
import { takePendingFile } from '../../tools/handoff';
import { fetchFormats, runConversion, uploadLimitBytes, type Formats } from './convertClient';
import { failureText, stripErrorPrefix } from './failureText';
import { useFileChoice, type ChosenFile } from './useConversionFile';
import './convert.css';

const shownFailure = (failure: unknown) => stripErrorPrefix(failureText(failure));

/** Turns a GIF into an MP4 on the conversion service and saves it beside the GIF. */
export function Gif2Mp4Panel() {
  const { t } = useLang();
  const [file, setFile] = useState<ChosenFile | null>(null);
  const [formats, setFormats] = useState<Formats | null>(null);
  const [stage, setStage] = useState('');
  const [saved, setSaved] = useState('');
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);
  const [handedOff] = useState(takePendingFile);
  const { mounted, inspect, forget } = useFileChoice();

  // Without the formats the size check is left out; the service still has the last word.
  useEffect(() => {
    fetchFormats().then(
      (answer) => {
        if (mounted()) setFormats(answer);
      },
      () => undefined,
    );
  }, [mounted]);

  const choose = useCallback(
    (path: string) => {
      setError('');
      setSaved('');
      setStage('');
      inspect(
        path,
        (chosen) => {
          const limit = uploadLimitBytes(formats);
          if (fileExt(chosen.name) !== 'gif') {
            setFile(null);
            setError(translate('panel.gif2mp4.err.notGif'));
          } else if (formats && limit !== null && chosen.size > limit) {
            setFile(null);
            setError(translate('panel.gif2mp4.err.tooLarge', { size: formatSize(chosen.size), max: formats.max_upload_mb }));
          } else {
            setFile(chosen);
          }
        },
        (failure) => setError(shownFailure(failure)),
      );
    },
    [formats, inspect],
  );

  useEffect(() => {
    if (handedOff !== '') choose(handedOff);
    // The handed-off file is taken once, when the panel first shows.
  }, [handedOff]);

  useEffect(
    () =>
      onDragDrop((event) => {
        const path = droppedPath(event);
        if (path !== null) choose(path);
      }),
    [choose],
  );

  const pick = () => {
    pickFiles().then(
      (paths) => {
        if (paths.length > 0) choose(paths[0]);
      },
      () => undefined,
    );
  };

  const start = async () => {
    if (!file || busy) return;
    const shown = (act: () => void) => {
      if (mounted()) act();
    };
    setBusy(true);
    setError('');
    setSaved('');
    try {
      const source = await loadFile(file.path, file.name, 'image/gif');
      const result = await runConversion(source, 'mp4', (text) => shown(() => setStage(text)));
      const out = await saveBeside(file.path, 'mp4', result);
      shown(() => setSaved(out));
    } catch (failure) {
      shown(() => setError(shownFailure(failure)));
    } finally {
      shown(() => {
        setBusy(false);
        setStage('');
      });
    }
  };

  const clear = () => {
    if (busy) return;
    forget();
    setFile(null);
    setSaved('');
    setError('');
  };

  return (
    <>
      <div className="field">
        <span className="field-label">{t('panel.gif2mp4.pick')}</span>
        <button type="button" className="drop-zone convert-drop is-compact" onClick={pick}>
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
        <button type="button" className="primary-btn" disabled={!file || busy} onClick={start}>
          <FilePlay size={14} aria-hidden="true" />
          <span>{busy ? t('panel.gif2mp4.busy') : t('panel.gif2mp4.start')}</span>
        </button>
        <button type="button" className="ghost-btn" disabled={!file || busy} onClick={clear}>
          <Eraser size={14} aria-hidden="true" />
          <span>{t('panel.gif2mp4.clear')}</span>
        </button>
      </ActionsRow>
    </>
  );
}
