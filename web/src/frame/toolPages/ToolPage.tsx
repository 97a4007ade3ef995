import { useLang } from '../../host/lang';
import { RailCard, RailRow } from '../../kit/RailCard';
import { categoryShortLabel, entryKindLabel, toolDesc, toolName } from '../../tools/labels';
import type { ToolPanels } from '../../tools/panels';
import { PanelStage } from '../../tools/PanelStage';
import type { ToolId, ToolInfo } from '../../tools/registry';
import { relatedTools } from '../../tools/search';
import './toolPages.css';

export interface ToolPageProps {
  tool: ToolInfo;
  /** Each tool's panel. */
  panels: ToolPanels;
  onOpenTool: (id: ToolId) => void;
}

function ToolInfoCard({ tool }: { tool: ToolInfo }) {
  const { t } = useLang();
  return (
    <RailCard title={t('shell.tool.infoTitle')} aside={categoryShortLabel(tool.category)}>
      <p className="rail-desc">{toolDesc(tool)}</p>
      <RailRow
        label={t('shell.tool.type')}
        value={tool.type === 'persistent' ? t('shell.tool.typePersistent') : t('shell.tool.typeOneoff')}
      />
      <RailRow label={t('shell.tool.entry')} value={entryKindLabel(tool.entry)} />
      <RailRow
        label={t('shell.tool.entryState')}
        value={tool.entryReady ? t('shell.tool.entryReady') : t('shell.tool.entryPending')}
        ok={tool.entryReady}
      />
      <RailRow label={t('shell.tool.mainWindow')} value={t('shell.tool.available')} ok />
    </RailCard>
  );
}

function RelatedCard({ tool, onOpenTool }: Pick<ToolPageProps, 'tool' | 'onOpenTool'>) {
  const { t } = useLang();
  const related = relatedTools(tool);
  return (
    <RailCard title={t('shell.tool.relatedTitle')} aside={related.length}>
      {related.length === 0 ? (
        <p className="rail-note">{t('shell.tool.relatedEmpty')}</p>
      ) : (
        <div className="related-list">
          {related.map((other) => {
            const Icon = other.icon;
            return (
              <button type="button" className="related-tool" key={other.id} onClick={() => onOpenTool(other.id)}>
                <Icon size={15} aria-hidden="true" />
                <span className="related-tool-name">{toolName(other)}</span>
                <span className="related-tool-open">{t('shell.common.open')}</span>
              </button>
            );
          })}
        </div>
      )}
    </RailCard>
  );
}

function KeyboardCard({ onOpenTool }: Pick<ToolPageProps, 'onOpenTool'>) {
  const { t } = useLang();
  return (
    <RailCard title={t('shell.tool.keyboard')}>
      <div className="rail-row">
        <span className="rail-row-label">{t('shell.tool.escBack')}</span>
        <span className="tag">{t('shell.tool.escTag')}</span>
      </div>
      <div className="rail-row">
        <button type="button" className="link-btn" onClick={() => onOpenTool('dedupe')}>
          {t('shell.tool.tryDedupe')}
        </button>
        <span className="tag">{t('shell.tool.recommended')}</span>
      </div>
    </RailCard>
  );
}

/** One tool's panel with its facts, related tools and keyboard hints. */
export function ToolPage({ tool, panels, onOpenTool }: ToolPageProps) {
  const { t } = useLang();
  const Icon = tool.icon;
  const name = toolName(tool);
  return (
    <div className="split-page tool-page">
      <section className="split-main stage" aria-label={name}>
        <header className="stage-bar">
          <span className="tag stage-tag">
            <Icon size={14} aria-hidden="true" />
            {categoryShortLabel(tool.category)}
          </span>
          <h2 className="stage-name">{name}</h2>
          <span className="stage-where">{tool.remote ? t('shell.tool.remote') : t('shell.tool.localRun')}</span>
        </header>
        <div className="stage-scroll">
          <PanelStage key={tool.id} panel={panels[tool.id]} />
        </div>
      </section>
      <aside className="split-rail" aria-label={t('shell.aria.toolInfo')}>
        <ToolInfoCard tool={tool} />
        <RelatedCard tool={tool} onOpenTool={onOpenTool} />
        <KeyboardCard onOpenTool={onOpenTool} />
      </aside>
    </div>
  );
}
