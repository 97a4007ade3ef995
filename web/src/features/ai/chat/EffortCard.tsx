import { Check, ChevronDown, RotateCcw } from 'lucide-react';
import { useRef, useState, type KeyboardEvent, type PointerEvent } from 'react';
import { useLang } from '../../../host/lang';
import { joinClasses } from '../../../kit';
import { aiModels, effortAtShare, effortLevels, effortPosition, modelName, stepEffort, type EffortLevel } from './effort';

export interface EffortCardProps {
  value: EffortLevel;
  onChange: (level: EffortLevel) => void;
  /** The account's model. */
  modelId: string;
}

type OpenMenu = 'level' | 'model' | null;

const levelKeys: Readonly<Record<string, number>> = { ArrowRight: 1, ArrowUp: 1, ArrowLeft: -1, ArrowDown: -1 };

/** The reasoning tier with its slider and menus, and the model the account runs on. */
export function EffortCard({ value, onChange, modelId }: EffortCardProps) {
  const { t } = useLang();
  const [menu, setMenu] = useState<OpenMenu>(null);
  // The pointer's share of the track while a drag goes on.
  const [dragShare, setDragShare] = useState<number | null>(null);
  const trackRef = useRef<HTMLDivElement | null>(null);
  const levelName = (level: EffortLevel) => t(`shell.ai.effort.${level}`);
  const toggleMenu = (which: 'level' | 'model') => setMenu((open) => (open === which ? null : which));

  const shareAt = (clientX: number) => {
    const box = trackRef.current?.getBoundingClientRect();
    if (!box || box.width <= 0) return 0;
    return Math.min(1, Math.max(0, (clientX - box.left) / box.width));
  };

  const startDrag = (event: PointerEvent<HTMLDivElement>) => {
    if (event.button !== 0) return;
    // A press on a stop is that stop's click, not a drag.
    if ((event.target as Element).closest('.tier-stop')) return;
    event.currentTarget.setPointerCapture?.(event.pointerId);
    setDragShare(shareAt(event.clientX));
  };
  const moveDrag = (event: PointerEvent<HTMLDivElement>) => {
    if (dragShare !== null) setDragShare(shareAt(event.clientX));
  };
  const endDrag = (event: PointerEvent<HTMLDivElement>) => {
    if (dragShare === null) return;
    setDragShare(null);
    onChange(effortAtShare(shareAt(event.clientX)));
  };

  const onSliderKey = (event: KeyboardEvent<HTMLDivElement>) => {
    let next: EffortLevel | null = null;
    if (event.key in levelKeys) next = stepEffort(value, levelKeys[event.key]);
    else if (event.key === 'Home') next = 'low';
    else if (event.key === 'End') next = 'max';
    if (next === null) return;
    event.preventDefault();
    onChange(next);
  };

  const position = dragShare ?? effortPosition(value);
  const model = modelName(modelId);

  return (
    <div className="tier-card">
      <div className="tier-head">
        <button
          type="button"
          className="tier-level"
          aria-haspopup="listbox"
          aria-expanded={menu === 'level'}
          onClick={() => toggleMenu('level')}
        >
          {levelName(value)}
          <ChevronDown size={13} aria-hidden="true" />
        </button>
        <span className="tier-model-name">{model}</span>
        <button
          type="button"
          className="tier-reset"
          title={t('shell.ai.tier.reset')}
          aria-label={t('shell.ai.tier.reset')}
          disabled={value === 'low'}
          onClick={() => onChange('low')}
        >
          <RotateCcw size={13} aria-hidden="true" />
        </button>
      </div>
      {menu === 'level' ? (
        <ul className="tier-menu" role="listbox" aria-label={t('shell.ai.tier.menu')}>
          {effortLevels.map((level) => (
            <li
              key={level}
              role="option"
              aria-selected={level === value}
              className={joinClasses('tier-option', level === value && 'is-current')}
              onClick={() => {
                onChange(level);
                setMenu(null);
              }}
            >
              <span className="tier-check">{level === value ? <Check size={13} aria-hidden="true" /> : null}</span>
              {levelName(level)}
            </li>
          ))}
        </ul>
      ) : null}
      <div
        className={joinClasses('tier-slider', dragShare !== null && 'is-dragging')}
        role="slider"
        tabIndex={0}
        aria-label={t('shell.ai.effort')}
        aria-valuemin={0}
        aria-valuemax={2}
        aria-valuenow={effortLevels.indexOf(value)}
        aria-valuetext={levelName(value)}
        onKeyDown={onSliderKey}
        onPointerDown={startDrag}
        onPointerMove={moveDrag}
        onPointerUp={endDrag}
        onPointerCancel={() => setDragShare(null)}
      >
        <div className="tier-track" ref={trackRef}>
          <div className="tier-fill" style={{ width: `${position * 100}%` }} />
          <div className="tier-thumb" style={{ left: `${position * 100}%` }} />
          {effortLevels.map((level) => (
            <button
              key={level}
              type="button"
              tabIndex={-1}
              className={joinClasses('tier-stop', level === value && 'is-current')}
              style={{ left: `${effortPosition(level) * 100}%` }}
              onClick={() => onChange(level)}
            >
              {levelName(level)}
            </button>
          ))}
        </div>
      </div>
      <button
        type="button"
        className="tier-model"
        aria-haspopup="menu"
        aria-expanded={menu === 'model'}
        onClick={() => toggleMenu('model')}
      >
        {model}
        <ChevronDown size={13} aria-hidden="true" />
      </button>
      {menu === 'model' ? (
        <div className="tier-menu" role="menu" aria-label={t('shell.ai.tier.modelMenu')}>
          <div className="tier-menu-title">{t('shell.ai.tier.modelMenu')}</div>
          {aiModels.map((candidate) => (
            <button
              key={candidate.id}
              type="button"
              role="menuitem"
              className="tier-option"
              disabled={!candidate.ready}
              onClick={() => setMenu(null)}
            >
              <span className="tier-check">{candidate.ready && candidate.id === modelId ? <Check size={13} aria-hidden="true" /> : null}</span>
              {candidate.name}
              {candidate.ready ? null : <span className="tier-soon">{t('shell.ai.tier.modelSoon')}</span>}
            </button>
          ))}
        </div>
      ) : null}
    </div>
  );
}
