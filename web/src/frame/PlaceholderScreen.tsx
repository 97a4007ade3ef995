import { useLang } from '../host/lang';

/** A main screen whose page comes later: its title and subtitle only. */
export function PlaceholderScreen({ screen }: { screen: 'agent' | 'account' }) {
  const { t } = useLang();
  return (
    <div className="placeholder-screen">
      <h2 className="page-title">{t(`shell.title.${screen}`)}</h2>
      <p className="placeholder-screen-sub">{t(`shell.sub.${screen}`)}</p>
    </div>
  );
}
