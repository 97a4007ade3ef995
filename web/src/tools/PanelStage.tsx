import type { ComponentType } from 'react';
import { PanelBoundary } from './PanelBoundary';

export interface PanelStageProps {
  panel: ComponentType;
}

/**
 * Hosts one tool's panel: the shared panel styles hang under the stage, and the boundary keeps a
 * failing panel from taking the window down. Hosts key it by tool, so each tool starts afresh.
 */
export function PanelStage({ panel: Panel }: PanelStageProps) {
  return (
    <div className="tool-stage">
      <PanelBoundary>
        <Panel />
      </PanelBoundary>
    </div>
  );
}
