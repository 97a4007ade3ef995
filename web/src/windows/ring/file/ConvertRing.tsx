import { useCallback, useEffect, useRef, useState } from 'react';
import { useLang } from '../../../host/lang';
import { fileExt, fileInfo, joinClasses, loadFile, saveBeside, type FileInfo } from '../../../kit';
import { splitPath } from '../../../kit/files';
import { sectorPath, sectorSpan } from '../ringGeometry';
import { ResultCard } from './ResultCard';
import { failureMessage } from './runFileOp';
import { busyArcRadius, busyDashes, labelPlace } from './sectors';
import type { FileRingServices } from './services';

export interface ConvertRingProps {
  path: string;
  onBack?: () => void;
  onClose: () => void;
  services: FileRingServices;
}

/** The target formats' ring and its centre disc. */
export const convertRadii = { r0: 150, r1: 222 };
const labelRadius = (convertRadii.r0 + convertRadii.r1) / 2;
const discRadius = 140;
const centre = 230;

type Outcome = { ok: true; outPath: string; target: string } | { ok: false; error: string };

/** A ring of the formats the conversion service turns this file into; a click converts and saves beside it. */
export function ConvertRing({ path, onBack, onClose, services }: ConvertRingProps) {
  const { t } = useLang();
  const [info, setInfo] = useState<FileInfo | null>(null);
  const [targets, setTargets] = useState<string[] | null>(null);
  const [hovered, setHovered] = useState<string | null>(null);
  const [chosen, setChosen] = useState<string | null>(null);
  const [status, setStatus] = useState<string | null>(null);
  const [outcome, setOutcome] = useState<Outcome | null>(null);
  const alive = useRef(true);

  useEffect(() => {
    alive.current = true;
    Promise.all([fileInfo(path), services.fetchFormats()]).then(
      ([found, formats]) => {
        if (!alive.current) return;
        setInfo(found);
        const ext = fileExt(found.name);
        const offered = services.targetsFor(formats, ext);
        setTargets(offered);
        if (offered.length === 0) {
          setOutcome({ ok: false, error: ext ? t('shell.convert.unsupported', { ext }) : t('shell.convert.unsupportedNoExt') });
        }
      },
      (error: unknown) => {
        if (alive.current) setOutcome({ ok: false, error: failureMessage(error) });
      },
    );
    return () => {
      alive.current = false;
    };
  }, [path, services, t]);

  const convert = useCallback(
    async (target: string) => {
      if (!info) return;
      setOutcome(null);
      setChosen(target);
      setStatus(t('shell.convert.preparing'));
      const report = (text: string) => {
        if (alive.current) setStatus(text);
      };
      let next: Outcome;
      try {
        const source = await loadFile(path, info.name);
        const bytes = await services.runConversion(source, target, report);
        report(t('shell.file.stage.save'));
        next = { ok: true, outPath: await saveBeside(path, target, bytes), target };
      } catch (error) {
        next = { ok: false, error: failureMessage(error) };
      }
      if (!alive.current) return;
      setStatus(null);
      setOutcome(next);
    },
    [info, path, services, t],
  );

  const running = status !== null;
  const pick = (target: string) => {
    if (!running) void convert(target);
  };
  const list = targets ?? [];
  const name = info?.name ?? splitPath(path).name;

  let card = null;
  if (outcome?.ok) {
    const where = splitPath(outcome.outPath);
    card = (
      <ResultCard
        title={t('shell.file.op.convert.name')}
        name={where.name}
        folder={where.folder}
        summary={t('shell.file.sum.convert', { ext: outcome.target.toUpperCase() })}
        onRetry={() => pick(outcome.target)}
        onBack={onBack}
        onDone={onClose}
      />
    );
  } else if (outcome) {
    card = (
      <ResultCard
        title={t('shell.convert.failed')}
        name={name}
        folder={splitPath(path).folder}
        error={outcome.error}
        onRetry={chosen !== null ? () => pick(chosen) : undefined}
        onBack={onBack}
        onDone={onClose}
      />
    );
  }

  return (
    <div className="zmr-wrap">
      <div className={joinClasses('zmr', 'zmr-convert', card && 'dimmed')}>
        <svg className="zmr-svg" viewBox="0 0 460 460" width={460} height={460}>
          {list.map((target, i) => {
            const { a0, a1 } = sectorSpan(i, list.length);
            return (
              <path
                key={target}
                className={joinClasses('zmr-seg', 'outer', (hovered === target || (running && chosen === target)) && 'on')}
                d={sectorPath(convertRadii.r0, convertRadii.r1, a0, a1)}
                data-target={target}
                onMouseEnter={() => setHovered(target)}
                onMouseLeave={() => setHovered(null)}
                onClick={() => pick(target)}
              >
                <title>{t('shell.convert.to', { ext: target.toUpperCase() })}</title>
              </path>
            );
          })}
          <circle className="zmr-disc" cx={centre} cy={centre} r={discRadius} />
          {running ? <circle className="zmr-progress" cx={centre} cy={centre} r={busyArcRadius} strokeDasharray={busyDashes()} /> : null}
        </svg>
        {list.map((target, i) => (
          <span
            key={target}
            className={joinClasses('zmr-label', 'outer', 'zmr-format', hovered === target && 'on')}
            style={labelPlace(labelRadius, sectorSpan(i, list.length).mid)}
          >
            {target.toUpperCase()}
          </span>
        ))}
        {card ? null : (
          <div className="zmr-center wide" aria-live="polite">
            {running ? (
              <>
                <div className="zmr-file">{info?.name ?? t('shell.convert.processing')}</div>
                <div className="zmr-desc">{status}</div>
              </>
            ) : (
              <>
                <div className="zmr-file">{info?.name ?? t('shell.convert.reading')}</div>
                <div className="zmr-desc">
                  {hovered !== null
                    ? t('shell.convert.to', { ext: hovered.toUpperCase() })
                    : list.length > 0
                      ? t('shell.convert.pickFormat')
                      : '…'}
                </div>
                <div className="zmr-sub">{t('shell.convert.uploadNote')}</div>
                <div className="zmr-actions">
                  {onBack ? (
                    <button type="button" className="zmr-btn" onClick={onBack}>
                      {t('shell.file.convert.back')}
                    </button>
                  ) : null}
                  <button type="button" className="zmr-btn" onClick={onClose}>
                    {t('shell.common.close')}
                  </button>
                </div>
              </>
            )}
          </div>
        )}
      </div>
      {card}
    </div>
  );
}
