import { CircleAlert, Info, TriangleAlert } from 'lucide-react';
import { useSyncExternalStore, type ReactNode } from 'react';
import { useLang } from '../host/lang';
import { Dialog } from './Dialog';
import { joinClasses } from './joinClasses';

export interface ConfirmOptions {
  title: string;
  text: string;
  /** The confirming button's text: the action it starts, never a bare "OK". */
  confirm: string;
  /** Marks the confirming button as destructive. */
  destructive?: boolean;
  icon?: ReactNode;
}

export interface AlertOptions {
  title: string;
  text: string;
  /** An error is marked in the danger colour. */
  error?: boolean;
  icon?: ReactNode;
}

type Request = { id: number } & (
  | { kind: 'confirm'; options: ConfirmOptions; answer: (yes: boolean) => void }
  | { kind: 'alert'; options: AlertOptions; answer: () => void }
);

// The window's open questions, oldest first, like the browser's own dialogs one per window;
// the host shows the oldest.
let requests: readonly Request[] = [];
let lastId = 0;
const listeners = new Set<() => void>();

function change(next: readonly Request[]): void {
  requests = next;
  for (const listener of listeners) listener();
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

const current = () => requests;

function settle(request: Request, yes: boolean): void {
  change(requests.filter((one) => one !== request));
  if (request.kind === 'confirm') request.answer(yes);
  else request.answer();
}

/**
 * Asks a question in the program's own dialog; resolves to true only when the confirming button
 * was pressed. Cancel is the default: it has the focus, so Enter cancels, and so does Escape.
 */
export function askConfirm(options: ConfirmOptions): Promise<boolean> {
  return new Promise((resolve) => change([...requests, { id: (lastId += 1), kind: 'confirm', options, answer: resolve }]));
}

/** Tells the user something in the program's own dialog; resolves once it is closed. */
export function showAlert(options: AlertOptions): Promise<void> {
  return new Promise((resolve) => change([...requests, { id: (lastId += 1), kind: 'alert', options, answer: resolve }]));
}

/** Shows the window's page dialogs; mounted once at the root of each page that asks them. */
export function PageDialogHost() {
  const { t } = useLang();
  const shown = useSyncExternalStore(subscribe, current, current)[0];
  if (!shown) return null;
  const cancel = () => settle(shown, false);

  if (shown.kind === 'alert') {
    const { title, text, error = false, icon } = shown.options;
    return (
      <Dialog
        key={shown.id}
        title={title}
        text={text}
        tone={error ? 'danger' : 'primary'}
        icon={icon ?? (error ? <CircleAlert size={18} /> : <Info size={18} />)}
        onCancel={cancel}
      >
        <button type="button" className="dialog-btn is-primary" autoFocus onClick={cancel}>
          {t('shell.common.close')}
        </button>
      </Dialog>
    );
  }

  const { title, text, confirm, destructive = false, icon } = shown.options;
  return (
    <Dialog
      key={shown.id}
      title={title}
      text={text}
      tone={destructive ? 'danger' : 'primary'}
      icon={icon ?? (destructive ? <TriangleAlert size={18} /> : <Info size={18} />)}
      onCancel={cancel}
    >
      <button type="button" className="dialog-btn" autoFocus onClick={cancel}>
        {t('shell.common.cancel')}
      </button>
      <button type="button" className={joinClasses('dialog-btn', destructive ? 'is-danger' : 'is-primary')} onClick={() => settle(shown, true)}>
        {confirm}
      </button>
    </Dialog>
  );
}
