import { Keyboard, LayoutGrid, MousePointer } from 'lucide-react';
import { useLang } from '../../host/lang';
import { RailCard, RailRow } from '../../kit/RailCard';
import { categoryLabel, entryKindLabel, toolDesc, toolName } from '../../tools/labels';
import { toolList, type EntryKind, type ToolId } from '../../tools/registry';
import { countByEntry, readyCount, toolGroups } from '../../tools/search';
import { EntryRing } from './EntryRing';
import './toolPages.css';

export interface ToolsHomeProps {
  /** The main window's search text. */
  query: string;
  /** `all` or a category name. */
  cat: string;
  onOpen: (id: ToolId) => void;
}

const pendingKinds: readonly EntryKind[] = ['hotkey', 'context', 'drag'];

function EntryStatusCard() {
  const { t } = useLang();
  const total = toolList.length;
  const ready = readyCount();
  return (
    <RailCard title={t('shell.tools.entryTitle')} aside={total}>
      <EntryRing ready={ready} total={total} label={t('shell.tools.entryReady')} />
      <p className="entry-rest">
        {t('shell.tools.restLead')} <strong>{total - ready}</strong> {t('shell.tools.restTail')}
      </p>
      <div className="entry-kinds">
        <div className="entry-kind">
          <span className="dot is-accent" aria-hidden="true" />
          <span className="entry-kind-label">{entryKindLabel('window')}</span>
          <span className="entry-kind-count">{t('shell.common.count', { n: countByEntry('window') })}</span>
        </div>
        {pendingKinds.map((kind) => (
          <div className="entry-kind" key={kind}>
            <span className="dot is-faint" aria-hidden="true" />
            <span className="entry-kind-label">{entryKindLabel(kind)}</span>
            <span className="entry-kind-count">{t('shell.tools.pendingCount', { n: countByEntry(kind) })}</span>
          </div>
        ))}
      </div>
    </RailCard>
  );
}

function LocalStatusCard() {
  const { t } = useLang();
  return (
    <RailCard title={t('shell.tools.localTitle')} aside={t('shell.tools.localFirst')}>
      <RailRow label={t('shell.tools.runMode')} value={t('shell.tools.runValue')} />
      <RailRow label={t('shell.tools.data')} value={t('shell.tools.dataValue')} />
      <RailRow label={t('shell.clip.network')} value={t('shell.tools.networkValue')} />
      <RailRow label={t('shell.tools.total')} value={toolList.length} />
    </RailCard>
  );
}

function HowToCard() {
  const { t } = useLang();
  return (
    <RailCard title={t('shell.tools.howTitle')}>
      <ul className="how-list">
        <li>
          <MousePointer size={14} aria-hidden="true" />
          {t('shell.tools.how1')}
        </li>
        <li>
          <Keyboard size={14} aria-hidden="true" />
          {t('shell.tools.how2')}
        </li>
        <li>
          <LayoutGrid size={14} aria-hidden="true" />
          {t('shell.tools.how3')}
        </li>
      </ul>
      <p className="rail-note">{t('shell.tools.note')}</p>
    </RailCard>
  );
}

/** The catalogue of tools by category, filtered by the search text and the sidebar's category. */
export function ToolsHome({ query, cat, onOpen }: ToolsHomeProps) {
  const { t } = useLang();
  const groups = toolGroups(query, cat);
  const searching = query.trim() !== '';
  return (
    <div className="split-page">
      <div className="split-main">
        {groups.length === 0 ? (
          <div className="empty-state">
            <div className="empty-state-title">{searching ? t('shell.tools.noMatch') : t('shell.tools.emptyCat')}</div>
          </div>
        ) : (
          groups.map((group) => (
            <section className="tool-group" key={group.category}>
              <header className="tool-group-head">
                <h2>{categoryLabel(group.category)}</h2>
                <span className="tool-group-rule" aria-hidden="true" />
                <span className="tool-group-count">{t('shell.common.count', { n: group.tools.length })}</span>
              </header>
              <div className="tool-grid">
                {group.tools.map((tool) => {
                  const Icon = tool.icon;
                  const desc = toolDesc(tool);
                  return (
                    <button type="button" className="tool-card" key={tool.id} title={desc} onClick={() => onOpen(tool.id)}>
                      <span className="tool-card-icon">
                        <Icon size={18} aria-hidden="true" />
                      </span>
                      <span className="tool-card-text">
                        <span className="tool-card-name">{toolName(tool)}</span>
                        <span className="tool-card-desc">{desc}</span>
                      </span>
                    </button>
                  );
                })}
              </div>
            </section>
          ))
        )}
      </div>
      <aside className="split-rail" aria-label={t('shell.aria.toolsOverview')}>
        <EntryStatusCard />
        <LocalStatusCard />
        <HowToCard />
      </aside>
    </div>
  );
}
