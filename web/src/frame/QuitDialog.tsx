import { Power } from 'lucide-react';
import { quitApp } from '../host/commands';
import { useLang } from '../host/lang';
import { Dialog } from '../kit/Dialog';

export interface QuitDialogProps {
  onCancel: () => void;
}

/** Asks before quitting: quitting stops the clipboard history, the hotkeys and the ball. */
export function QuitDialog({ onCancel }: QuitDialogProps) {
  const { t } = useLang();
  // A failed quit leaves the dialog open.
  const quit = () => quitApp().catch(() => undefined);
  return (
    <Dialog
      role="dialog"
      label={t('shell.aria.quitConfirm')}
      title={t('shell.quit.title')}
      text={t('shell.quit.text')}
      icon={<Power size={18} />}
      tone="danger"
      onCancel={onCancel}
    >
      <button type="button" className="dialog-btn" autoFocus onClick={onCancel}>
        {t('shell.common.cancel')}
      </button>
      <button type="button" className="dialog-btn is-danger" onClick={() => void quit()}>
        {t('shell.common.quit')}
      </button>
    </Dialog>
  );
}
