import type { ComponentType } from 'react';
import type { SourceTable } from '../i18n';
import type { FeatureScreens, MainScreens } from './mainScreens';
import type { ToolId } from './registry';

/**
 * Loads a panel's script and answers the panel. Panels load when first opened, so the first
 * bundle holds only what the first screen needs.
 */
export type PanelLoader = () => Promise<ComponentType>;

/**
 * What one feature folder gives the pages: its string table, the panels of the tools it runs,
 * the main window's screens it draws, and what it starts with the main window. Only app/ joins
 * the features; no other folder imports one.
 */
export interface FeatureModule<Texts extends SourceTable = SourceTable> {
  /** The feature's folder name, used in the messages of the joining checks. */
  readonly name: string;
  /** In the first bundle: every window's strings are at hand from the start. */
  readonly texts: Texts;
  /** Panels take no properties: they find their input through the hand-off slots. */
  readonly panels?: Readonly<Partial<Record<ToolId, PanelLoader>>>;
  readonly screens?: Readonly<MainScreens>;
  /** Runs once when the main window's page starts. */
  readonly startWithMainWindow?: () => void;
}

const screenNames: readonly (keyof MainScreens)[] = ['clipboard', 'account', 'agent'];

/**
 * The main window's screens from the features: each by at most one, the clipboard by exactly one;
 * else the module list is wrong and this throws at start. The frame draws a screen no feature
 * gives as a notice that it comes later.
 */
export function joinScreens(features: readonly FeatureModule[]): FeatureScreens {
  const found: MainScreens = {};
  const givenBy = new Map<string, string>();
  for (const feature of features) {
    for (const name of screenNames) {
      const screens = feature.screens?.[name];
      if (!screens) continue;
      const earlier = givenBy.get(name);
      if (earlier !== undefined) throw new Error(`screen ${name}: given by ${earlier} and ${feature.name}`);
      givenBy.set(name, feature.name);
      Object.assign(found, { [name]: screens });
    }
  }
  const { clipboard } = found;
  if (!clipboard) throw new Error('screen clipboard: given by no feature');
  return { ...found, clipboard };
}

/** Runs what each feature starts with the main window, in the order of the list. */
export function joinStarts(features: readonly FeatureModule[]): () => void {
  const starts = features.flatMap((feature) => (feature.startWithMainWindow ? [feature.startWithMainWindow] : []));
  return () => {
    for (const start of starts) start();
  };
}
