import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useLang } from '../../../host/lang';
import { formatSize, joinClasses } from '../../../kit';
import { splitPath } from '../../../kit/files';
import { categoryLabel, categoryShortLabel } from '../../../tools/labels';
import type { ToolId } from '../../../tools/registry';
import { discRadius, innerRing, outerRing, ringCategories, sectorPath, sectorSpan } from '../ringGeometry';
import { RingLabels } from '../RingLabels';
import { ConvertRing } from './ConvertRing';
import { acceptedOps, fileKindKey, opDescKey, opNameKey, opsInCategory, type FileOp, type ProbedFile } from './fileOps';
import { browserImaging, type Imaging } from './imaging';
import { ResultCard } from './ResultCard';
import { runFileOp, type OpResult } from './runFileOp';
import { busyArcRadius, busyDashes } from './sectors';
import type { FileRingServices } from './services';
import { useProbedFile } from './useProbedFile';
import './fileRing.css';

export interface FileRingProps {
  /** Full path of the file (the first dropped one). */
  path: string;
  /** The category selected on the outer ring. */
  category: string;
  /** The category under the pointer while files are dragged over the ring. */
  dropCat: string | null;
  /** How many further files were dropped with it and are not handled. */
  ignored: number;
  onCategory: (name: string) => void;
  /** Hands the file to the panel of that tool. */
  onOpenPanel: (toolId: ToolId) => void;
  onClose: () => void;
  /** True while an operation runs or the conversion ring is open. */
  onBusy: (busy: boolean) => void;
  services: FileRingServices;
  /** The image drawing; the page's canvas unless a test gives its own. */
  imaging?: Imaging;
}

const centre = 230;

interface Running {
  op: FileOp;
  stage: string;
}

interface Finished {
  op: FileOp;
  result: OpResult;
}

/** The ring of a dropped file: its categories outside, the operations that handle it inside. */
export function FileRing({ path, category, dropCat, ignored, onCategory, onOpenPanel, onClose, onBusy, services, imaging = browserImaging }: FileRingProps) {
  const { t } = useLang();
  const loaded = useProbedFile(path, services.fetchFormats);
  const { file, failure, formats } = loaded;
  const [hovered, setHovered] = useState<FileOp | null>(null);
  const [showAll, setShowAll] = useState(false);
  const [running, setRunning] = useState<Running | null>(null);
  const [finished, setFinished] = useState<Finished | null>(null);
  const [converting, setConverting] = useState(false);
  const runId = useRef(0);

  // A new file starts afresh; an operation still running for the old one is forgotten.
  useEffect(() => {
    runId.current += 1;
    setHovered(null);
    setShowAll(false);
    setRunning(null);
    setFinished(null);
    setConverting(false);
  }, [path]);

  // A hovered operation of a list that is no longer shown would stay named in the centre.
  useEffect(() => setHovered(null), [category, showAll]);

  const busy = running !== null || converting;
  useEffect(() => onBusy(busy), [busy, onBusy]);

  const categories = useMemo(() => ringCategories(), []);
  const accepted = useMemo(() => (file ? acceptedOps(file, services.targetsFor(formats, file.ext)) : []), [file, formats, services]);
  const inCategory = useMemo(() => opsInCategory(accepted, category), [accepted, category]);
  const shown = showAll ? accepted : inCategory;

  const run = useCallback(
    (op: FileOp, target: ProbedFile) => {
      const id = ++runId.current;
      setFinished(null);
      setRunning({ op, stage: t('shell.file.stage.read') });
      const stage = (text: string) => {
        if (runId.current === id) setRunning({ op, stage: text });
      };
      void runFileOp(op, target, stage, { services, imaging }).then((result) => {
        if (runId.current !== id) return;
        setRunning(null);
        setFinished({ op, result });
      });
    },
    [services, imaging, t],
  );

  const choose = (op: FileOp) => {
    if (!file || running || finished) return;
    if (op.kind === 'panel') onOpenPanel(op.tool.id);
    else if (op.kind === 'convert') {
      setHovered(null);
      setConverting(true);
    } else run(op, file);
  };

  if (converting) {
    return <ConvertRing path={path} services={services} onBack={() => setConverting(false)} onClose={onClose} />;
  }

  const dimmed = finished !== null;
  return (
    <div className="zmr-wrap">
      <div className={joinClasses('zmr', 'zmr-file-mode', dimmed && 'dimmed')}>
        <svg className="zmr-svg" viewBox="0 0 460 460" width={460} height={460}>
          {categories.map((cat, i) => {
            const { a0, a1 } = sectorSpan(i, categories.length);
            return (
              <path
                key={cat.name}
                className={joinClasses('zmr-seg', 'outer', cat.name === category && 'on', cat.name === dropCat && 'drop')}
                d={sectorPath(outerRing.r0, outerRing.r1, a0, a1)}
                data-category={cat.name}
                onMouseEnter={() => onCategory(cat.name)}
                onClick={() => onCategory(cat.name)}
              >
                <title>{categoryLabel(cat.name)}</title>
              </path>
            );
          })}
          {shown.map((op, j) => {
            const { a0, a1 } = sectorSpan(j, shown.length);
            return (
              <path
                key={op.id}
                className={joinClasses('zmr-seg', 'inner', hovered?.id === op.id && 'on')}
                d={sectorPath(innerRing.r0, innerRing.r1, a0, a1)}
                data-op={op.id}
                onMouseEnter={() => setHovered(op)}
                onMouseLeave={() => setHovered(null)}
                onClick={() => choose(op)}
              >
                <title>{t(opNameKey(op))}</title>
              </path>
            );
          })}
          <circle className="zmr-disc" cx={centre} cy={centre} r={discRadius} />
          {running ? <circle className="zmr-progress" cx={centre} cy={centre} r={busyArcRadius} strokeDasharray={busyDashes()} /> : null}
        </svg>
        <RingLabels
          ring="outer"
          items={categories.map((cat, i) => ({
            key: cat.name,
            names: [categoryLabel(cat.name), categoryShortLabel(cat.name)],
            span: sectorSpan(i, categories.length),
            Icon: cat.tools[0].icon,
            className: joinClasses(cat.name === category && 'on', cat.name === dropCat && 'drop'),
          }))}
        />
        <RingLabels
          ring="inner"
          items={shown.map((op, j) => ({
            key: op.id,
            names: [t(opNameKey(op))],
            span: sectorSpan(j, shown.length),
            Icon: op.tool.icon,
            className: joinClasses(hovered?.id === op.id && 'on'),
          }))}
        />
        {dimmed ? null : (
          <div className="zmr-center" aria-live="polite">
            <CentreText
              file={file}
              failure={failure}
              running={running}
              hovered={hovered}
              showAll={showAll}
              hasOps={inCategory.length > 0}
              hasAny={accepted.length > 0}
              ignored={ignored}
              onClose={onClose}
              onShowAll={setShowAll}
            />
          </div>
        )}
      </div>
      {finished ? <FinishedCard finished={finished} path={path} onRetry={() => file && run(finished.op, file)} onBack={() => setFinished(null)} onDone={onClose} /> : null}
    </div>
  );
}

interface CentreTextProps {
  file: ProbedFile | null;
  failure: string | null;
  running: Running | null;
  hovered: FileOp | null;
  showAll: boolean;
  hasOps: boolean;
  hasAny: boolean;
  ignored: number;
  onClose: () => void;
  onShowAll: (on: boolean) => void;
}

function CentreText({ file, failure, running, hovered, showAll, hasOps, hasAny, ignored, onClose, onShowAll }: CentreTextProps) {
  const { t } = useLang();
  if (running) {
    return (
      <>
        <div className="zmr-file">{t(opNameKey(running.op))}</div>
        <div className="zmr-desc">{running.stage}</div>
      </>
    );
  }
  if (failure !== null) {
    return (
      <>
        <div className="zmr-msg err">{t('shell.file.failed')}</div>
        <div className="zmr-desc">{failure}</div>
        <div className="zmr-actions">
          <button type="button" className="zmr-btn" onClick={onClose}>
            {t('shell.common.close')}
          </button>
        </div>
      </>
    );
  }
  if (!file) return <div className="zmr-desc">{t('shell.file.loading')}</div>;
  if (hovered) {
    const note = hovered.kind === 'instant' ? 'shell.file.instant' : hovered.kind === 'panel' ? 'shell.file.panel' : 'shell.convert.uploadNote';
    return (
      <>
        <div className="zmr-file">{t(opNameKey(hovered))}</div>
        <div className="zmr-desc">{t(opDescKey(hovered))}</div>
        <div className="zmr-tag">{t(note)}</div>
      </>
    );
  }
  if (showAll) {
    return (
      <>
        <div className="zmr-file">{t('shell.file.allTitle')}</div>
        <div className="zmr-sub">{file.name}</div>
        <div className="zmr-actions">
          <button type="button" className="zmr-btn" onClick={() => onShowAll(false)}>
            {t('shell.file.backToCat')}
          </button>
        </div>
      </>
    );
  }
  if (!hasOps) {
    return (
      <>
        <div className="zmr-msg">{t('shell.file.noOps')}</div>
        {hasAny ? (
          <>
            <div className="zmr-sub">{t('shell.file.noOpsHint')}</div>
            <div className="zmr-actions">
              <button type="button" className="zmr-btn" onClick={() => onShowAll(true)}>
                {t('shell.file.showAll')}
              </button>
            </div>
          </>
        ) : (
          <div className="zmr-sub">{t('shell.file.none')}</div>
        )}
      </>
    );
  }
  return (
    <>
      <div className="zmr-file">{file.name}</div>
      <div className="zmr-sub">{t('shell.file.meta', { size: formatSize(file.size), kind: t(fileKindKey(file)) })}</div>
      <div className="zmr-tag">{t('shell.file.pick')}</div>
      {ignored > 0 ? <div className="zmr-sub warn">{t('shell.file.ignored', { n: ignored })}</div> : null}
    </>
  );
}

interface FinishedCardProps {
  finished: Finished;
  path: string;
  onRetry: () => void;
  onBack: () => void;
  onDone: () => void;
}

function FinishedCard({ finished, path, onRetry, onBack, onDone }: FinishedCardProps) {
  const { t } = useLang();
  const { result } = finished;
  const where = splitPath(result.outPath ?? path);
  return (
    <ResultCard
      title={t(opNameKey(finished.op))}
      name={where.name}
      folder={where.folder}
      summary={result.summary}
      text={result.text}
      error={result.error}
      onRetry={onRetry}
      onBack={onBack}
      onDone={onDone}
    />
  );
}
