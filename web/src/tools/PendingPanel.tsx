import { Hammer } from 'lucide-react';
import { useLang } from '../host/lang';

/** Shown in place of a panel that is not built yet. */
export function PendingPanel() {
  const { t } = useLang();
  return (
    <div className="empty-state">
      <Hammer size={28} strokeWidth={1.6} aria-hidden="true" />
      <div className="empty-state-title">{t('shell.pending.panel')}</div>
    </div>
  );
}
