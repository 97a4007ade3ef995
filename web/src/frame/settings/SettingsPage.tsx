import { Check, Database, Eraser, Moon, Power, ShieldCheck, Sun } from 'lucide-react';
import type { ReactNode } from 'react';
import { useLang, type Lang } from '../../host/lang';
import type { Theme } from '../../host/theme';
import { appVersion } from '../../host/version';
import { joinClasses } from '../../kit/joinClasses';
import { askConfirm } from '../../kit/pageDialogs';
import { Switch } from '../../kit/Switch';
import './settings.css';

export interface SettingsPageProps {
  theme: Theme;
  onTheme: (theme: Theme) => void;
  /** Whether the clipboard history is recording. */
  enabled: boolean;
  onToggle: () => void;
  /** The number of history records. */
  count: number;
  onClear: () => void;
  /** Opens the quit dialog. */
  onQuit: () => void;
}

function Card({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="settings-card">
      <h2 className="settings-card-title">{title}</h2>
      {children}
    </section>
  );
}

function Row({ label, children, tone }: { label: string; children: ReactNode; tone?: 'ok' | 'danger' }) {
  return (
    <div className="settings-row">
      <span className="settings-row-label">{label}</span>
      <span className={joinClasses('settings-row-value', tone && `is-${tone}`)}>{children}</span>
    </div>
  );
}

interface ChoiceProps {
  selected: boolean;
  badge: ReactNode;
  title: string;
  desc: string;
  onChoose: () => void;
}

function Choice({ selected, badge, title, desc, onChoose }: ChoiceProps) {
  return (
    <button type="button" role="radio" aria-checked={selected} className={joinClasses('settings-choice', selected && 'is-selected')} onClick={onChoose}>
      <span className="settings-choice-badge" aria-hidden="true">
        {badge}
      </span>
      <span className="settings-choice-text">
        <span className="settings-choice-title">{title}</span>
        <span className="settings-choice-desc">{desc}</span>
      </span>
      <span className="settings-choice-mark" aria-hidden="true">
        {selected ? <Check size={13} /> : null}
      </span>
    </button>
  );
}

function Note({ icon, children }: { icon: ReactNode; children: ReactNode }) {
  return (
    <p className="settings-note">
      {icon}
      <span>{children}</span>
    </p>
  );
}

/** Appearance, language, the clipboard history switch, the data facts and the way out. */
export function SettingsPage({ theme, onTheme, enabled, onToggle, count, onClear, onQuit }: SettingsPageProps) {
  const { t, lang, setLang } = useLang();
  const chooseLang = (next: Lang) => setLang(next);
  const clearAll = async () => {
    const yes = await askConfirm({
      title: t('shell.settings.clearAll'),
      text: t('shell.settings.clearConfirm'),
      confirm: t('shell.settings.clearAll'),
      destructive: true,
      icon: <Eraser size={18} />,
    });
    if (yes) onClear();
  };
  return (
    <div className="settings-page">
      <div className="settings-column">
        <Card title={t('shell.settings.appearance')}>
          <div className="settings-choices" role="radiogroup" aria-label={t('shell.settings.appearance')}>
            <Choice
              selected={theme === 'light'}
              badge={<Sun size={15} />}
              title={t('shell.settings.light')}
              desc={t('shell.settings.lightDesc')}
              onChoose={() => onTheme('light')}
            />
            <Choice
              selected={theme === 'dark'}
              badge={<Moon size={15} />}
              title={t('shell.settings.dark')}
              desc={t('shell.settings.darkDesc')}
              onChoose={() => onTheme('dark')}
            />
          </div>
          <p className="settings-hint">{t('shell.settings.appearanceNote')}</p>
          <h2 className="settings-card-title is-sub">{t('shell.settings.language')}</h2>
          <div className="settings-choices" role="radiogroup" aria-label={t('shell.settings.language')}>
            <Choice selected={lang === 'zh'} badge="中" title="中文" desc={t('shell.settings.langZhDesc')} onChoose={() => chooseLang('zh')} />
            <Choice selected={lang === 'en'} badge="En" title="English" desc={t('shell.settings.langEnDesc')} onChoose={() => chooseLang('en')} />
          </div>
        </Card>
        <Card title={t('shell.settings.clipboard')}>
          <div className="settings-row">
            <span className="settings-row-label is-strong">{t('shell.settings.recordHistory')}</span>
            <Switch checked={enabled} label={enabled ? t('shell.settings.turnOff') : t('shell.settings.turnOn')} onToggle={onToggle} />
          </div>
          <Row label={t('shell.settings.currentCount')}>{t('shell.common.items', { n: count })}</Row>
          <Row label={t('shell.settings.maxKeep')}>{t('shell.settings.maxKeepValue')}</Row>
          <Row label={t('shell.settings.storage')}>
            <code className="settings-mono">tavrin-data</code>
          </Row>
          <button type="button" className="settings-btn is-danger" disabled={count === 0} onClick={() => void clearAll()}>
            <Eraser size={14} aria-hidden="true" />
            {t('shell.settings.clearAll')}
          </button>
        </Card>
      </div>
      <div className="settings-column">
        <Card title={t('shell.settings.data')}>
          <Row label={t('shell.settings.recordCount')}>{t('shell.common.items', { n: count })}</Row>
          <Row label={t('shell.settings.writeMode')}>{t('shell.settings.writeValue')}</Row>
          <Row label={t('shell.settings.exportFormat')}>Markdown</Row>
          <Row label={t('shell.settings.network')} tone="ok">
            {t('shell.settings.noNetwork')}
          </Row>
          <Note icon={<Database size={14} aria-hidden="true" />}>{t('shell.settings.dataNote')}</Note>
        </Card>
        <Card title={t('shell.settings.about')}>
          <Row label={t('shell.settings.version')}>{appVersion}</Row>
          <Row label={t('shell.settings.runMode')}>{t('shell.settings.runValue')}</Row>
          <Row label={t('shell.settings.clipService')} tone={enabled ? 'ok' : 'danger'}>
            {enabled ? t('shell.settings.running') : t('shell.settings.paused')}
          </Row>
          <Row label={t('shell.settings.privacy')}>{t('shell.settings.privacyValue')}</Row>
          <Note icon={<ShieldCheck size={14} aria-hidden="true" />}>{t('shell.settings.aboutNote')}</Note>
          <button type="button" className="settings-btn" onClick={onQuit}>
            <Power size={14} aria-hidden="true" />
            {t('shell.settings.quit')}
          </button>
        </Card>
      </div>
    </div>
  );
}
