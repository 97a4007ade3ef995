import { FilePlus2 } from 'lucide-react';
import { useId, useRef, type ReactNode } from 'react';
import { joinClasses } from './joinClasses';
import './panelControls.css';

interface PickByDialog {
  /** Opens the backend's file dialog; the panel reads the paths it answers. */
  onPick: () => void;
  onFiles?: never;
  accept?: never;
  multiple?: never;
}

interface PickInPage {
  /** The files chosen in the page's own chooser, read in the page. */
  onFiles: (files: File[]) => void;
  accept?: string;
  multiple?: boolean;
  onPick?: never;
}

export type FilePickProps = (PickByDialog | PickInPage) & {
  /** The button's text. */
  label: string;
  /** A field label above the button, when the panel has one besides the button's text. */
  title?: string;
  /** Beside the button: what was chosen (the file's name); when nothing is, `hint`. */
  chosen?: string;
  hint?: string;
  icon?: ReactNode;
  disabled?: boolean;
};

/**
 * The one file chooser of the panels: a button in the page's look and language with the chosen
 * file's name beside it. The browser's own file input stays hidden behind the button, so its
 * English captions never show.
 */
export function FilePick(props: FilePickProps) {
  const { label, title, chosen, hint, icon, disabled = false } = props;
  const input = useRef<HTMLInputElement>(null);
  const statusId = useId();
  const status = chosen || hint;

  const press = () => {
    if (props.onFiles) input.current?.click();
    else props.onPick();
  };

  const control = (
    <div className="file-pick">
      <button type="button" className="ghost-btn file-pick-btn" disabled={disabled} aria-describedby={status ? statusId : undefined} onClick={press}>
        {icon ?? <FilePlus2 size={14} aria-hidden="true" />}
        <span>{label}</span>
      </button>
      {status ? (
        <span id={statusId} className={joinClasses('file-pick-status', chosen && 'is-chosen')} title={chosen || undefined}>
          {status}
        </span>
      ) : null}
      {props.onFiles ? (
        <input
          ref={input}
          type="file"
          hidden
          tabIndex={-1}
          accept={props.accept}
          multiple={props.multiple}
          disabled={disabled}
          onChange={(event) => {
            const files = Array.from(event.target.files ?? []);
            // The same file chosen again is a new pick.
            event.target.value = '';
            if (files.length > 0) props.onFiles?.(files);
          }}
        />
      ) : null}
    </div>
  );

  if (title === undefined) return control;
  return (
    <div className="field">
      <span className="field-label">{title}</span>
      {control}
    </div>
  );
}
