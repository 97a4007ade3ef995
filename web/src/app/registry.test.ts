import { describe, expect, it } from 'vitest';
import { AccountScreen } from '../features/account/AccountScreen';
import { PendingPanel } from '../tools/PendingPanel';
import { toolList } from '../tools/registry';
import { featureModules } from './modules';
import { featureScreens, toolPanels } from './registry';

describe('the joined registry', () => {
  it('has a panel for every tool, the features\' own where they give one', () => {
    expect(Object.keys(toolPanels).sort()).toEqual(toolList.map((tool) => tool.id).sort());
    for (const feature of featureModules) {
      for (const [id, panel] of Object.entries(feature.panels ?? {})) expect(toolPanels[id as keyof typeof toolPanels]).toBe(panel);
    }
    expect(toolPanels.clipboard).not.toBe(PendingPanel);
    const given = new Set(featureModules.flatMap((feature) => Object.keys(feature.panels ?? {})));
    for (const tool of toolList.filter((one) => !given.has(one.id))) expect(toolPanels[tool.id]).toBe(PendingPanel);
  });

  it('has the clipboard and account screens', () => {
    expect(typeof featureScreens.clipboard.useHistory).toBe('function');
    expect(featureScreens.account?.Screen).toBe(AccountScreen);
  });
});
