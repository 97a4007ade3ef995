import { lazy, type ComponentType } from 'react';
import type { FeatureModule, PanelLoader } from './features';
import { PendingPanel } from './PendingPanel';
import { findTool, toolList, type ToolId } from './registry';

/** The panel that runs each tool. */
export type ToolPanels = Readonly<Record<ToolId, ComponentType>>;

/** The loader of each tool's panel. */
export type PanelLoaders = Readonly<Record<ToolId, PanelLoader>>;

/** Answers the pending notice, for a tool that no feature runs yet. */
export const loadPendingPanel: PanelLoader = () => Promise.resolve(PendingPanel);

/**
 * Every tool's panel loader from the features that run it; a tool that no feature runs yet gets
 * the pending notice. A panel for an unknown tool, or one tool's panel given twice, is a mistake
 * of the module list and throws at start.
 */
export function joinPanels(features: readonly FeatureModule[]): PanelLoaders {
  const loaders = {} as Record<ToolId, PanelLoader>;
  for (const tool of toolList) loaders[tool.id] = loadPendingPanel;
  const givenBy = new Map<string, string>();
  for (const feature of features) {
    for (const [id, loader] of Object.entries(feature.panels ?? {})) {
      if (!loader) continue;
      const tool = findTool(id);
      if (!tool) throw new Error(`feature ${feature.name}: no tool ${id}`);
      const earlier = givenBy.get(id);
      if (earlier !== undefined) throw new Error(`panel ${id}: given by ${earlier} and ${feature.name}`);
      givenBy.set(id, feature.name);
      loaders[tool.id] = loader;
    }
  }
  return loaders;
}

/**
 * A component that loads its script on its first drawing. Until then it suspends: its host shows
 * the loading state (PanelBoundary), and a failed load reaches the host's error boundary.
 */
export function lazyComponent<Props extends object>(load: () => Promise<ComponentType<Props>>): ComponentType<Props> {
  return lazy(async () => ({ default: await load() }));
}

/** Each tool's panel, loading its script when first drawn. */
export function lazyPanels(loaders: PanelLoaders): ToolPanels {
  const panels = {} as Record<ToolId, ComponentType>;
  for (const tool of toolList) panels[tool.id] = lazyComponent(loaders[tool.id]);
  return panels;
}
