import { useLang } from '../host/lang';
import { useRootClass, useStoredTheme } from '../host/theme';
import './windows.css';

/** Until the ring page exists: its name, in the main window's theme. */
export function RingStandIn() {
  useRootClass('ring-root');
  useStoredTheme();
  const { t } = useLang();
  return (
    <div className="standin-ring">
      <img src="/vessa.svg" alt="" width={28} height={28} />
      <span>{t('shell.pending.ring')}</span>
    </div>
  );
}
