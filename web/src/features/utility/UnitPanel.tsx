import { ArrowLeftRight } from 'lucide-react';
import { useId, useState } from 'react';
import { useLang } from '../../host/lang';
import type { TextKey } from '../../i18n';
import { Segmented } from '../../kit/panelControls';
import { ActionsRow, CopyButton } from '../../kit/widgets';
import { convertUnit, formatUnitResult, startUnits, unitCategories, unitsByCategory, type UnitCategory, type UnitId } from './units';
import './utility.css';

const categoryKey = (category: UnitCategory): TextKey => `panel.unit.cat.${category}`;
const unitKey = (unit: UnitId): TextKey => `panel.unit.name.${unit}`;

export function UnitPanel() {
  const { t } = useLang();
  const valueId = useId();
  const [category, setCategory] = useState<UnitCategory>('length');
  const [value, setValue] = useState('1');
  const [from, setFrom] = useState<UnitId>('m');
  const [to, setTo] = useState<UnitId>('cm');
  const result = formatUnitResult(convertUnit(value, category, from, to));
  const units = unitsByCategory[category];

  const chooseCategory = (next: UnitCategory) => {
    const [source, target] = startUnits(next);
    setCategory(next);
    setFrom(source);
    setTo(target);
  };

  const unitSelect = (chosen: UnitId, onChoose: (unit: UnitId) => void, label: string) => (
    <select className="select-input" value={chosen} aria-label={label} onChange={(event) => onChoose(event.target.value as UnitId)}>
      {units.map((unit) => (
        <option key={unit.id} value={unit.id}>
          {t(unitKey(unit.id))}
        </option>
      ))}
    </select>
  );

  return (
    <>
      <Segmented
        options={unitCategories.map((one) => ({ value: one, label: t(categoryKey(one)) }))}
        value={category}
        onChange={chooseCategory}
      />
      <div className="ut-row">
        <input
          id={valueId}
          type="text"
          inputMode="decimal"
          className="line-input mono ut-value"
          value={value}
          placeholder={t('panel.unit.value')}
          aria-label={t('panel.unit.value')}
          autoComplete="off"
          onChange={(event) => setValue(event.target.value)}
        />
        {unitSelect(from, setFrom, t('panel.unit.value'))}
      </div>
      <div className="ut-row">
        <span className="ut-equals">{t('panel.unit.equals')}</span>
        {unitSelect(to, setTo, t('panel.unit.equals'))}
      </div>
      <div className="ut-result">
        <span className="ut-big">{result ?? '—'}</span>
        <span className="ut-line">
          {`${value || '0'} ${t(unitKey(from))} = ${result ?? '—'} ${t(unitKey(to))}`}
        </span>
      </div>
      <ActionsRow>
        <CopyButton text={result ?? ''} label={t('panel.unit.copy')} />
        <button
          type="button"
          className="ghost-btn"
          title={t('panel.unit.swapTitle')}
          onClick={() => {
            setFrom(to);
            setTo(from);
          }}
        >
          <ArrowLeftRight size={14} aria-hidden="true" />
          <span>{t('panel.unit.swap')}</span>
        </button>
      </ActionsRow>
    </>
  );
}
