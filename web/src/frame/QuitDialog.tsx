import { Power } from 'lucide-react';
import { invokeCommand } from '../host/bridge';
import { useLang } from '../host/lang';
import { useModalFocus } from '../kit/useModalFocus';

export interface QuitDialogProps {
  onCancel: () => void;
}

/** Asks before quitting: quitting stops the clipboard history, the hotkeys and the ball. */
export function QuitDialog({ onCancel }: QuitDialogProps) {
  const { t } = useLang();
  const dialog = useModalFocus<HTMLDivElement>();
  // A failed quit leaves the dialog open.
  const quit = () => invokeCommand('quit_app').catch(() => undefined);
  return (
    <div className="modal-backdrop">
      <div ref={dialog} className="quit-dialog" role="dialog" aria-modal="true" aria-label={t('shell.aria.quitConfirm')} tabIndex={-1}>
        <div className="quit-dialog-icon" aria-hidden="true">
          <Power size={18} />
        </div>
        <h2 className="quit-dialog-title">{t('shell.quit.title')}</h2>
        <p className="quit-dialog-text">{t('shell.quit.text')}</p>
        <div className="quit-dialog-actions">
          <button type="button" className="frame-btn" autoFocus onClick={onCancel}>
            {t('shell.common.cancel')}
          </button>
          <button type="button" className="frame-btn is-danger" onClick={() => void quit()}>
            {t('shell.common.quit')}
          </button>
        </div>
      </div>
    </div>
  );
}
