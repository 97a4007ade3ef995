import type { ComponentType } from 'react';
import { PanelBoundary } from './PanelBoundary';

export interface PanelStageProps {
  panel: ComponentType;
}

/**
 * Hosts one tool's panel: the boundary shows the loading state until the panel's script is in and
 * keeps a failing panel from taking the window down; the shared panel styles hang under the stage,
 * which appears with the panel. Hosts key it by tool, so each tool starts afresh.
 */
export function PanelStage({ panel: Panel }: PanelStageProps) {
  return (
    <PanelBoundary>
      <div className="tool-stage">
        <Panel />
      </div>
    </PanelBoundary>
  );
}
