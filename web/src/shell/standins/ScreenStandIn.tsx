import { useLang } from '../lang';
import type { ScreenId } from '../mainStart';

/** A main-window screen that is not built yet: its title and a short notice. */
export function ScreenStandIn({ screen }: { screen: ScreenId }) {
  const { t } = useLang();
  return (
    <div className="empty-state screen-standin">
      <h1 className="page-title">{t(`shell.title.${screen}`)}</h1>
      <div className="empty-state-detail">{t('shell.pending.screen')}</div>
    </div>
  );
}
