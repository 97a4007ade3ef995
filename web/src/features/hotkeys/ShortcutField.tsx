import { Save } from 'lucide-react';
import { useId, type ReactNode } from 'react';

export interface ShortcutFieldProps {
  label: string;
  value: string;
  onChange: (value: string) => void;
  /** The save action: the button, or Enter in the field. */
  onSave: () => void;
  placeholder: string;
  saveLabel: string;
  busy: boolean;
  /** Further buttons after the save button. */
  children?: ReactNode;
}

/**
 * The typed shortcut with its save button. The field is plain text: the user writes the shortcut
 * ("Ctrl+Shift+D"); key presses are never recorded, so a shortcut can be set even when another
 * program would swallow it.
 */
export function ShortcutField({ label, value, onChange, onSave, placeholder, saveLabel, busy, children }: ShortcutFieldProps) {
  const id = useId();
  return (
    <div className="field">
      <label className="field-label" htmlFor={id}>
        {label}
      </label>
      <div className="hk-entry">
        <input
          id={id}
          type="text"
          className="line-input mono hk-input"
          value={value}
          placeholder={placeholder}
          spellCheck={false}
          autoComplete="off"
          disabled={busy}
          onChange={(event) => onChange(event.target.value)}
          onKeyDown={(event) => {
            if (event.key !== 'Enter') return;
            event.preventDefault();
            onSave();
          }}
        />
        <button type="button" className="primary-btn" disabled={busy} onClick={onSave}>
          <Save size={14} aria-hidden="true" />
          <span>{saveLabel}</span>
        </button>
        {children}
      </div>
    </div>
  );
}
