import { RefreshCw } from 'lucide-react';
import { useId, useState } from 'react';
import { useLang } from '../../host/lang';
import { CheckOption } from '../../kit/panelControls';
import { ActionsRow, OptionsRow } from '../../kit/widgets';
import { clampPasswordLength, generatePassword, passwordLengthRange, type PasswordClasses } from './password';
import { ProgramCopyButton } from './ProgramCopyButton';
import './encoding.css';

const { min, max } = passwordLengthRange;
const startLength = 16;
const startClasses: PasswordClasses = { upper: true, digit: true, symbol: false };

export function PasswordPanel() {
  const { t } = useLang();
  const lengthId = useId();
  const [length, setLength] = useState(startLength);
  // What the number field shows while the user types; the length follows each readable value.
  const [typedLength, setTypedLength] = useState<string | null>(null);
  const [classes, setClasses] = useState<PasswordClasses>(startClasses);
  const [password, setPassword] = useState(() => generatePassword(startLength, startClasses));

  // A new password whenever the length or a class changes.
  const choose = (nextLength: number, nextClasses: PasswordClasses) => {
    setLength(nextLength);
    setClasses(nextClasses);
    setPassword(generatePassword(nextLength, nextClasses));
  };

  const typeLength = (typed: string) => {
    setTypedLength(typed);
    const clamped = clampPasswordLength(typed);
    if (clamped !== null && clamped !== length) choose(clamped, classes);
  };

  const switches: readonly [keyof PasswordClasses, string][] = [
    ['upper', t('panel.password.upper')],
    ['digit', t('panel.password.digit')],
    ['symbol', t('panel.password.symbol')],
  ];

  return (
    <>
      <div className="field">
        <label className="field-label" htmlFor={lengthId}>
          {t('panel.password.length')}
        </label>
        <div className="enc-length">
          <input
            id={lengthId}
            type="range"
            className="enc-slider"
            min={min}
            max={max}
            step={1}
            value={length}
            onChange={(event) => {
              setTypedLength(null);
              choose(Number(event.target.value), classes);
            }}
          />
          <input
            type="number"
            className="line-input enc-number"
            min={min}
            max={max}
            value={typedLength ?? String(length)}
            aria-label={t('panel.password.length')}
            onChange={(event) => typeLength(event.target.value)}
            onBlur={() => setTypedLength(null)}
          />
          <span className="enc-unit">{t('panel.password.unit')}</span>
        </div>
      </div>
      <OptionsRow>
        {switches.map(([name, label]) => (
          <CheckOption
            key={name}
            label={label}
            checked={classes[name]}
            onChange={(on) => choose(length, { ...classes, [name]: on })}
          />
        ))}
      </OptionsRow>
      <div className="field">
        <span className="field-label">{t('panel.password.result')}</span>
        <output className="enc-password">{password}</output>
      </div>
      <ActionsRow hint={t('panel.password.hint')}>
        <button type="button" className="primary-btn" onClick={() => choose(length, classes)}>
          <RefreshCw size={14} aria-hidden="true" />
          <span>{t('panel.password.regenerate')}</span>
        </button>
        <ProgramCopyButton text={password} label={t('panel.password.copy')} />
      </ActionsRow>
    </>
  );
}
