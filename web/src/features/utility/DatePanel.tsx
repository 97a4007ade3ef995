import { CalendarDays } from 'lucide-react';
import { useId, useState } from 'react';
import { useLang } from '../../host/lang';
import type { TextKey } from '../../i18n';
import { Notice, Segmented } from '../../kit/panelControls';
import { ActionsRow, CopyButton } from '../../kit/widgets';
import { dateDifference, dateOffset, todayText } from './dateCalc';
import './utility.css';

type DateMode = 'diff' | 'add';

const weekKey = (weekday: number): TextKey => `panel.date.week.${weekday as 0 | 1 | 2 | 3 | 4 | 5 | 6}`;

interface DateResult {
  main: string;
  unit: string;
  detail: string;
  extra: string | null;
}

export function DatePanel() {
  const { t } = useLang();
  const startId = useId();
  const secondId = useId();
  const [mode, setMode] = useState<DateMode>('diff');
  const [start, setStart] = useState(() => todayText());
  const [end, setEnd] = useState(() => todayText());
  const [days, setDays] = useState('30');

  let result: DateResult | null = null;
  if (mode === 'diff') {
    const difference = dateDifference(start, end);
    if (difference) {
      result = {
        main: String(difference.days),
        unit: t('panel.date.unit.day'),
        detail: `${start} → ${end}`,
        extra: t('panel.date.extra', { w: difference.weeks, d: difference.daysOver, m: difference.months, y: difference.years }),
      };
    }
  } else {
    const offset = dateOffset(start, days);
    if (offset) {
      result = {
        main: `${offset.date} ${t('panel.date.weekday', { w: t(weekKey(offset.weekday)) })}`,
        unit: '',
        detail:
          offset.moved >= 0
            ? t('panel.date.forward', { date: start, n: offset.moved })
            : t('panel.date.backward', { date: start, n: -offset.moved }),
        extra: null,
      };
    }
  }

  const today = () => {
    const now = todayText();
    setStart(now);
    if (mode === 'diff') setEnd(now);
  };

  return (
    <>
      <Segmented
        options={[
          { value: 'diff', label: t('panel.date.mode.diff') },
          { value: 'add', label: t('panel.date.mode.add') },
        ]}
        value={mode}
        onChange={setMode}
      />
      <div className="ut-fields">
        <div className="field">
          <label className="field-label" htmlFor={startId}>
            {mode === 'diff' ? t('panel.date.start') : t('panel.date.base')}
          </label>
          <input id={startId} type="date" className="line-input" value={start} onChange={(event) => setStart(event.target.value)} />
        </div>
        {mode === 'diff' ? (
          <div className="field">
            <label className="field-label" htmlFor={secondId}>
              {t('panel.date.end')}
            </label>
            <input id={secondId} type="date" className="line-input" value={end} onChange={(event) => setEnd(event.target.value)} />
          </div>
        ) : (
          <div className="field">
            <label className="field-label" htmlFor={secondId}>
              {t('panel.date.days.label')}
            </label>
            <input
              id={secondId}
              type="text"
              inputMode="decimal"
              className="line-input mono"
              value={days}
              placeholder={t('panel.date.days.placeholder')}
              autoComplete="off"
              onChange={(event) => setDays(event.target.value)}
            />
          </div>
        )}
      </div>
      {result ? (
        <div className="ut-result">
          <span className="ut-big">
            {result.main}
            {result.unit ? <span className="ut-big-unit">{result.unit}</span> : null}
          </span>
          <span className="ut-line">{result.detail}</span>
          {result.extra !== null ? <span className="ut-line">{result.extra}</span> : null}
        </div>
      ) : (
        <Notice kind="error">{t('panel.date.invalid')}</Notice>
      )}
      <ActionsRow>
        <CopyButton text={result ? `${result.main}${result.unit}` : ''} />
        <button type="button" className="ghost-btn" onClick={today}>
          <CalendarDays size={14} aria-hidden="true" />
          <span>{t('panel.date.today')}</span>
        </button>
      </ActionsRow>
    </>
  );
}
