import { EyeOff, LayoutGrid, Power, type LucideIcon } from 'lucide-react';
import type { TextKey } from '../../i18n';
import { useLang } from '../../host/lang';

export type BallMenuAction = 'openMain' | 'hideBall' | 'quit';

const rows: ReadonlyArray<{ action: BallMenuAction; Icon: LucideIcon; label: TextKey }> = [
  { action: 'openMain', Icon: LayoutGrid, label: 'shell.quick.openMain' },
  { action: 'hideBall', Icon: EyeOff, label: 'shell.quick.hideBall' },
  { action: 'quit', Icon: Power, label: 'shell.quick.quit' },
];

/** The ball's own menu, opened by a right click on it. */
export function BallMenu({ onAction }: { onAction: (action: BallMenuAction) => void }) {
  const { t } = useLang();
  return (
    <div className="quick-list" role="menu">
      {rows.map(({ action, Icon, label }) => (
        <button key={action} type="button" role="menuitem" className={`quick-row is-${action}`} onClick={() => onAction(action)}>
          <Icon size={15} aria-hidden="true" />
          <span>{t(label)}</span>
        </button>
      ))}
    </div>
  );
}
