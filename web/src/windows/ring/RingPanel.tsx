import { ArrowLeft, X } from 'lucide-react';
import { useLang } from '../../host/lang';
import { toolName } from '../../tools/labels';
import { PanelStage } from '../../tools/PanelStage';
import type { ToolPanels } from '../../tools/panels';
import type { ToolInfo } from '../../tools/registry';

export interface RingPanelProps {
  tool: ToolInfo;
  panels: Partial<ToolPanels>;
  /** Changes with every opening, so each opening builds the panel anew. */
  opening: number;
  onBack: () => void;
  onClose: () => void;
}

/** The ring window widened into one tool's panel. */
export function RingPanel({ tool, panels, opening, onBack, onClose }: RingPanelProps) {
  const { t } = useLang();
  const Panel = panels[tool.id];
  const name = toolName(tool);
  return (
    <section className="zmr-panel" aria-label={name}>
      <header className="zmr-panel-bar">
        <button type="button" className="zmr-panel-back" onClick={onBack}>
          <ArrowLeft size={14} aria-hidden="true" />
          {t('shell.ring.back')}
        </button>
        <span className="zmr-panel-name">{name}</span>
        <span className="zmr-panel-where">{tool.remote ? t('shell.tool.remote') : t('shell.tool.localRun')}</span>
        <button type="button" className="zmr-panel-close" aria-label={t('shell.ring.close')} title={t('shell.ring.close')} onClick={onClose}>
          <X size={14} aria-hidden="true" />
        </button>
      </header>
      <div className="zmr-panel-scroll">
        {Panel ? (
          <PanelStage key={`${tool.id}:${opening}`} panel={Panel} />
        ) : (
          <div className="empty-state">
            <div className="empty-state-title">{t('shell.ring.noPanel')}</div>
          </div>
        )}
      </div>
    </section>
  );
}
