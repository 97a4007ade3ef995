import { Check, Copy } from 'lucide-react';
import { useId, type ReactNode } from 'react';
import { useLang } from '../host/lang';
import { copyText } from './copyText';
import { joinClasses } from './joinClasses';
import { useFlash } from './useFlash';
import './kit.css';

const copiedForMs = 1500;

export interface CopyButtonProps {
  text: string;
  label?: string;
  disabled?: boolean;
}

export function CopyButton({ text, label, disabled = false }: CopyButtonProps) {
  const { t } = useLang();
  const [copied, flash] = useFlash<true>();

  const copy = async () => {
    if (await copyText(text)) flash(true, copiedForMs);
  };

  return (
    <button type="button" className="ghost-btn" disabled={disabled || !text} onClick={() => void copy()}>
      {copied ? <Check size={14} aria-hidden="true" /> : <Copy size={14} aria-hidden="true" />}
      <span>{copied ? t('shell.copy.done') : (label ?? t('shell.copy.result'))}</span>
    </button>
  );
}

export interface OptionsRowProps {
  children?: ReactNode;
}

/** Holds a panel's option controls. */
export function OptionsRow({ children }: OptionsRowProps) {
  return <div className="options">{children}</div>;
}

export interface TextFieldProps {
  label: ReactNode;
  value: string;
  onChange?: (value: string) => void;
  placeholder?: string;
  readOnly?: boolean;
  rows?: number;
  mono?: boolean;
}

export function TextField({ label, value, onChange, placeholder, readOnly = false, rows, mono = true }: TextFieldProps) {
  const id = useId();
  return (
    <div className="field">
      <label className="field-label" htmlFor={id}>
        {label}
      </label>
      <textarea
        id={id}
        className={joinClasses('input-area', readOnly && 'output', mono && 'mono')}
        value={value}
        placeholder={placeholder}
        readOnly={readOnly}
        spellCheck={false}
        style={rows === undefined ? undefined : { minHeight: rows * 22 }}
        onChange={(event) => onChange?.(event.target.value)}
      />
    </div>
  );
}

export interface ActionsRowProps {
  children?: ReactNode;
  hint?: ReactNode;
}

/** A row of buttons, with an optional hint after them. */
export function ActionsRow({ children, hint }: ActionsRowProps) {
  return (
    <div className="actions">
      {children}
      {hint ? <span className="hint">{hint}</span> : null}
    </div>
  );
}
