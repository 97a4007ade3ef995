import { Flag, Pause, Play, RotateCcw } from 'lucide-react';
import { useEffect, useId, useReducer, useState } from 'react';
import { useLang } from '../../host/lang';
import { joinClasses } from '../../kit/joinClasses';
import { Notice, Segmented } from '../../kit/panelControls';
import { ActionsRow } from '../../kit/widgets';
import { canResume, formatTimer, initialTimer, shownMs, timerReducer, type TimerMode } from './timerState';
import './utility.css';

const tickMs = 100;

export function TimerPanel() {
  const { t } = useLang();
  const minutesId = useId();
  const [state, dispatch] = useReducer(timerReducer, initialTimer);
  // What the minutes field shows while the user types; the timer follows each change.
  const [typedMinutes, setTypedMinutes] = useState<string | null>(null);

  // Runs only while the timer runs, and stops with the panel.
  useEffect(() => {
    if (!state.running) return;
    const timer = window.setInterval(() => dispatch({ type: 'tick', now: Date.now() }), tickMs);
    return () => window.clearInterval(timer);
  }, [state.running]);

  const modes: readonly { value: TimerMode; label: string }[] = [
    { value: 'countdown', label: t('panel.timer.mode.countdown') },
    { value: 'stopwatch', label: t('panel.timer.mode.stopwatch') },
    { value: 'pomodoro', label: t('panel.timer.mode.pomodoro') },
  ];

  let hint: string | null = null;
  if (state.mode === 'pomodoro') hint = t('panel.timer.hint.pomodoro');
  else if (state.mode === 'stopwatch')
    hint = state.laps.length > 0 ? t('panel.timer.hint.laps', { n: state.laps.length }) : t('panel.timer.hint.lap');

  return (
    <>
      <Segmented
        options={modes}
        value={state.mode}
        onChange={(mode) => {
          setTypedMinutes(null);
          dispatch({ type: 'mode', mode });
        }}
      />
      <div className={joinClasses('ut-clock', state.finished && 'is-done')} role="timer">
        {formatTimer(shownMs(state))}
      </div>
      {state.finished ? <Notice kind="error">{t('panel.timer.done')}</Notice> : null}
      {state.mode !== 'stopwatch' ? (
        <div className="ut-row">
          <label className="field-label" htmlFor={minutesId}>
            {t('panel.timer.minutes.label')}
          </label>
          <input
            id={minutesId}
            type="number"
            className="line-input ut-minutes"
            min={1}
            max={600}
            disabled={state.running}
            value={typedMinutes ?? String(state.minutes)}
            onChange={(event) => {
              setTypedMinutes(event.target.value);
              dispatch({ type: 'minutes', typed: event.target.value });
            }}
            onBlur={() => setTypedMinutes(null)}
          />
          <span className="ut-unit">{t('panel.timer.minutes.unit')}</span>
        </div>
      ) : null}
      <ActionsRow hint={hint}>
        {state.running ? (
          <button type="button" className="primary-btn" onClick={() => dispatch({ type: 'pause' })}>
            <Pause size={14} aria-hidden="true" />
            <span>{t('panel.timer.pause')}</span>
          </button>
        ) : (
          <button type="button" className="primary-btn" onClick={() => dispatch({ type: 'start', now: Date.now() })}>
            <Play size={14} aria-hidden="true" />
            <span>{canResume(state) ? t('panel.timer.resume') : t('panel.timer.start')}</span>
          </button>
        )}
        <button
          type="button"
          className="ghost-btn"
          onClick={() => {
            setTypedMinutes(null);
            dispatch({ type: 'reset' });
          }}
        >
          <RotateCcw size={14} aria-hidden="true" />
          <span>{t('panel.timer.reset')}</span>
        </button>
        {state.mode === 'stopwatch' ? (
          <button type="button" className="ghost-btn" disabled={!state.running} onClick={() => dispatch({ type: 'lap' })}>
            <Flag size={14} aria-hidden="true" />
            <span>{t('panel.timer.lap')}</span>
          </button>
        ) : null}
      </ActionsRow>
      {state.laps.length > 0 ? (
        <div className="ut-laps">
          {state.laps.map((lap, place) => (
            <div className="ut-lap" key={state.laps.length - place}>
              <span className="ut-lap-time">{formatTimer(lap)}</span>
              <span className="ut-lap-label">{t('panel.timer.lapLabel', { n: state.laps.length - place })}</span>
            </div>
          ))}
        </div>
      ) : null}
    </>
  );
}
