import { useEffect, useId, useRef, type ReactNode } from 'react';
import { joinClasses } from './joinClasses';
import { useModalFocus } from './useModalFocus';

export type DialogTone = 'danger' | 'primary';

export interface DialogProps {
  title: string;
  text: ReactNode;
  /** The icon in the dialog's corner, coloured by `tone`. */
  icon: ReactNode;
  tone?: DialogTone;
  /** The name for assistive technology; the title when not given. */
  label?: string;
  /** An alert dialog asks for an answer; a plain dialog does not. */
  role?: 'dialog' | 'alertdialog';
  /** Escape, from anywhere in the window while the dialog is open. */
  onCancel: () => void;
  /** The buttons; the default one is marked autoFocus and takes the focus. */
  children: ReactNode;
}

/**
 * The program's own modal dialog in the page's theme: an icon, a title, a text and a row of
 * buttons over a dimmed window. The keyboard stays inside it, and Escape cancels it whatever
 * holds the focus, before anything behind it sees the key.
 */
export function Dialog({ title, text, icon, tone = 'primary', label, role = 'alertdialog', onCancel, children }: DialogProps) {
  const dialog = useModalFocus<HTMLDivElement>();
  const titleId = useId();
  const textId = useId();
  const cancel = useRef(onCancel);
  cancel.current = onCancel;

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      event.stopPropagation();
      cancel.current();
    };
    document.addEventListener('keydown', onKey, true);
    return () => document.removeEventListener('keydown', onKey, true);
  }, []);

  return (
    // A press on the dimmed window keeps the focus in the dialog.
    <div className="modal-backdrop" onMouseDown={(event) => event.target === event.currentTarget && event.preventDefault()}>
      <div
        ref={dialog}
        className="dialog"
        role={role}
        aria-modal="true"
        aria-label={label}
        aria-labelledby={label === undefined ? titleId : undefined}
        aria-describedby={textId}
        tabIndex={-1}
      >
        <div className={joinClasses('dialog-icon', `is-${tone}`)} aria-hidden="true">
          {icon}
        </div>
        <h2 id={titleId} className="dialog-title">
          {title}
        </h2>
        <p id={textId} className="dialog-text">
          {text}
        </p>
        <div className="dialog-actions">{children}</div>
      </div>
    </div>
  );
}
