import { ArrowLeftRight, Eraser, Save } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { droppedPath, onDragDrop } from '../../host/dragDrop';
import { useLang } from '../../host/lang';
import { translate } from '../../i18n';
import { fileExt, formatSize, loadFile, pickFiles, saveBeside } from '../../kit/files';
import { joinClasses } from '../../kit/joinClasses';
import { Notice } from '../../kit/panelControls';
import { ActionsRow, CopyButton } from '../../kit/widgets';
import {
  builtInConvertBase,
  convertBaseUrl,
  fetchFormats,
  loadRecentConversions,
  recordConversion,
  runConversion,
  setConvertBaseUrl,
  targetsFor,
  uploadLimitBytes,
  type Formats,
  type RecentConversion,
} from './convertClient';
import { failureText } from './failureText';
import { useFileChoice, type ChosenFile } from './useConversionFile';
import './convert.css';

/** Converts one file on the conversion service into a format it offers and saves it beside the source. */
export function ConvertPanel() {
  const { t } = useLang();
  const [file, setFile] = useState<ChosenFile | null>(null);
  const [formats, setFormats] = useState<Formats | null>(null);
  const [target, setTarget] = useState('');
  const [stage, setStage] = useState('');
  const [saved, setSaved] = useState('');
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);
  const [recent, setRecent] = useState<RecentConversion[]>(loadRecentConversions);
  const [address, setAddress] = useState(convertBaseUrl);
  const { mounted, inspect, forget } = useFileChoice();

  // Only the latest load shows: an earlier address may answer after the one saved since.
  const latestLoad = useRef(0);
  const loadFormats = useCallback(() => {
    const load = ++latestLoad.current;
    fetchFormats().then(
      (answer) => {
        if (!mounted() || load !== latestLoad.current) return;
        setFormats(answer);
        setError('');
      },
      (failure: unknown) => {
        if (!mounted() || load !== latestLoad.current) return;
        setFormats(null);
        setError(translate('panel.convert.err.server', { e: failureText(failure) }));
      },
    );
  }, [mounted]);

  useEffect(loadFormats, [loadFormats]);

  const choose = useCallback(
    (path: string) => {
      setSaved('');
      setError('');
      setTarget('');
      inspect(
        path,
        (chosen) => {
          setFile(chosen);
          const limit = uploadLimitBytes(formats);
          if (formats && limit !== null && chosen.size > limit) {
            setError(translate('panel.convert.err.tooLarge', { size: formatSize(chosen.size), max: formats.max_upload_mb }));
          }
        },
        (failure) => {
          setFile(null);
          setError(failureText(failure));
        },
      );
    },
    [formats, inspect],
  );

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
      (failure: unknown) => {
        if (mounted()) setError(translate('panel.convert.err.pick', { e: failureText(failure) }));
      },
    );
  };

  const start = async () => {
    if (!file || !target || busy) return;
    const shown = (act: () => void) => {
      if (mounted()) act();
    };
    setBusy(true);
    setError('');
    setSaved('');
    setStage(translate('panel.convert.stage.prepare'));
    try {
      const source = await loadFile(file.path, file.name);
      const result = await runConversion(source, target, (text) => shown(() => setStage(text)));
      const out = await saveBeside(file.path, target, result);
      const list = recordConversion({ name: file.name, target, out, ts: Date.now() });
      shown(() => {
        setSaved(out);
        setRecent(list);
      });
    } catch (failure) {
      shown(() => setError(failureText(failure)));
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
    setTarget('');
    setSaved('');
    setError('');
  };

  const saveAddress = () => {
    setConvertBaseUrl(address);
    loadFormats();
  };

  const ext = file ? fileExt(file.name) : '';
  const targets = file ? targetsFor(formats, ext) : [];
  const unsupported = file !== null && formats !== null && targets.length === 0;

  return (
    <>
      <div className="field">
        <span className="field-label">{t('panel.convert.drop.label')}</span>
        <button type="button" className="drop-zone convert-drop" onClick={pick}>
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
                onClick={() => setTarget(name)}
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
        <button type="button" className="primary-btn" disabled={!file || !target || busy} onClick={start}>
          <ArrowLeftRight size={14} aria-hidden="true" />
          <span>{busy ? t('panel.convert.busy') : t('panel.convert.start')}</span>
        </button>
        <button type="button" className="ghost-btn" disabled={!file || busy} onClick={clear}>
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
