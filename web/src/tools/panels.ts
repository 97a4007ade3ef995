import type { ComponentType } from 'react';
import type { FeatureModule } from './features';
import { PendingPanel } from './PendingPanel';
import { findTool, toolList, type ToolId } from './registry';

/** The panel that runs each tool. */
export type ToolPanels = Readonly<Record<ToolId, ComponentType>>;

/**
 * Every tool's panel from the features that run it; a tool that no feature runs yet shows the
 * pending notice. A panel for an unknown tool, or one tool's panel given twice, is a mistake of
 * the module list and throws at start.
 */
export function joinPanels(features: readonly FeatureModule[]): ToolPanels {
  const panels = {} as Record<ToolId, ComponentType>;
  for (const tool of toolList) panels[tool.id] = PendingPanel;
  const givenBy = new Map<string, string>();
  for (const feature of features) {
    for (const [id, panel] of Object.entries(feature.panels ?? {})) {
      if (!panel) continue;
      const tool = findTool(id);
      if (!tool) throw new Error(`feature ${feature.name}: no tool ${id}`);
      const earlier = givenBy.get(id);
      if (earlier !== undefined) throw new Error(`panel ${id}: given by ${earlier} and ${feature.name}`);
      givenBy.set(id, feature.name);
      panels[tool.id] = panel;
    }
  }
  return panels;
}
