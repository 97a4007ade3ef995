import { useLang } from '../host/lang';
import { useRootClass, useStoredTheme } from '../host/theme';
import './windows.css';

/** Until the quick panel page exists: its name, in the main window's theme. */
export function QuickStandIn() {
  useRootClass('quick-root');
  useStoredTheme();
  const { t } = useLang();
  return (
    <div className="standin-card">
      <img src="/vessa.svg" alt="" width={20} height={20} />
      <span>{t('shell.pending.quick')}</span>
    </div>
  );
}
