import { joinClasses } from './joinClasses';
import './kit.css';

export interface SwitchProps {
  checked: boolean;
  /** What a click does, as its accessible name and tooltip ("Turn off ..." while on). */
  label: string;
  onToggle: () => void;
}

/** The one on/off switch of the pages: every switch looks and reads the same. */
export function Switch({ checked, label, onToggle }: SwitchProps) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={checked}
      aria-label={label}
      title={label}
      className={joinClasses('toggle-switch', checked && 'is-on')}
      onClick={onToggle}
    >
      <span className="toggle-switch-knob" aria-hidden="true" />
    </button>
  );
}
