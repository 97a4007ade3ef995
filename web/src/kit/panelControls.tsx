import type { ReactNode } from 'react';
import { joinClasses } from './joinClasses';
import './panelControls.css';

export interface SegmentedOption<T extends string> {
  value: T;
  label: ReactNode;
}

export interface SegmentedProps<T extends string> {
  options: readonly SegmentedOption<T>[];
  value: T;
  onChange: (value: T) => void;
  /** Names the group for assistive technology. */
  label?: string;
}

/** A row of mutually exclusive choices; the chosen one is marked. */
export function Segmented<T extends string>({ options, value, onChange, label }: SegmentedProps<T>) {
  return (
    <div className="segmented" role="radiogroup" aria-label={label}>
      {options.map((option) => {
        const chosen = option.value === value;
        return (
          <button
            type="button"
            key={option.value}
            role="radio"
            aria-checked={chosen}
            className={joinClasses('segmented-item', chosen && 'is-on')}
            onClick={() => onChange(option.value)}
          >
            {option.label}
          </button>
        );
      })}
    </div>
  );
}

export type NoticeKind = 'ok' | 'error' | 'quiet';

export interface NoticeProps {
  kind: NoticeKind;
  children?: ReactNode;
}

/** One line of news in a panel: success, error, or a quiet remark. */
export function Notice({ kind, children }: NoticeProps) {
  return (
    <div className={joinClasses('notice', `is-${kind}`)} role={kind === 'error' ? 'alert' : 'status'}>
      {children}
    </div>
  );
}

export interface CheckOptionProps {
  label: ReactNode;
  checked: boolean;
  onChange: (checked: boolean) => void;
  disabled?: boolean;
}

/** A labelled check box of a panel's options. */
export function CheckOption({ label, checked, onChange, disabled = false }: CheckOptionProps) {
  return (
    <label className={joinClasses('check-option', disabled && 'is-disabled')}>
      <input type="checkbox" checked={checked} disabled={disabled} onChange={(event) => onChange(event.target.checked)} />
      <span>{label}</span>
    </label>
  );
}

export interface RadioOptionProps {
  label: ReactNode;
  checked: boolean;
  onSelect: () => void;
  /** The group's name, so arrow keys move within it. */
  name: string;
}

/** A labelled radio button of a panel's options. */
export function RadioOption({ label, checked, onSelect, name }: RadioOptionProps) {
  return (
    <label className="check-option">
      <input type="radio" name={name} checked={checked} onChange={onSelect} />
      <span>{label}</span>
    </label>
  );
}

export interface ColourFormsProps {
  /** The colour as CSS understands it, for the swatch. */
  swatch: string;
  /** Each notation's label and text, in the order shown. */
  forms: readonly (readonly [label: string, value: string])[];
}

/** A swatch of one colour and its notations, each selectable as a whole. */
export function ColourForms({ swatch, forms }: ColourFormsProps) {
  return (
    <>
      <div className="colour-swatch" style={{ background: swatch }} />
      <div className="colour-cells">
        {forms.map(([label, value]) => (
          <div className="colour-cell" key={label} data-form={label}>
            <span className="colour-cell-label">{label}</span>
            <span className="colour-cell-value">{value}</span>
          </div>
        ))}
      </div>
    </>
  );
}
