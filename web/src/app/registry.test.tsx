import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { startLang } from '../host/lang';
import { installFakeBridge, removeFakeBridge } from '../testing/fakeBridge';
import { cleanup, render } from '../testing/render';
import { waitUntil } from '../testing/waitUntil';
import { PanelBoundary } from '../tools/PanelBoundary';
import { loadPendingPanel } from '../tools/panels';
import { PendingPanel } from '../tools/PendingPanel';
import { toolList } from '../tools/registry';
import { featureModules } from './modules';
import { featureScreens, panelLoaders, toolPanels } from './registry';

beforeEach(() => {
  installFakeBridge().answer('set_lang', null);
  startLang();
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
});

describe('the joined registry', () => {
  it('has a panel and a loader for every tool, the features\' own where they give one', () => {
    const ids = toolList.map((tool) => tool.id).sort();
    expect(Object.keys(toolPanels).sort()).toEqual(ids);
    expect(Object.keys(panelLoaders).sort()).toEqual(ids);
    for (const feature of featureModules) {
      for (const [id, loader] of Object.entries(feature.panels ?? {})) expect(panelLoaders[id as keyof typeof panelLoaders]).toBe(loader);
    }
    expect(panelLoaders.clipboard).not.toBe(loadPendingPanel);
    const given = new Set(featureModules.flatMap((feature) => Object.keys(feature.panels ?? {})));
    for (const tool of toolList.filter((one) => !given.has(one.id))) expect(panelLoaders[tool.id]).toBe(loadPendingPanel);
  });

  it('loads a working panel for every tool', async () => {
    const loaded = await Promise.all(toolList.map(async (tool) => [tool.id, await panelLoaders[tool.id]()] as const));
    for (const [id, Panel] of loaded) {
      expect(typeof Panel, id).toBe('function');
      expect(Panel, id).not.toBe(PendingPanel);
    }
  });

  it('has the clipboard and account screens, the account one loading when drawn', async () => {
    expect(typeof featureScreens.clipboard.useHistory).toBe('function');
    const Account = featureScreens.account?.Screen;
    if (!Account) throw new Error('no account screen');
    const { container } = render(
      <PanelBoundary>
        <Account />
      </PanelBoundary>,
    );
    await waitUntil(() => container.querySelector('.account-row, .account-note') !== null, 'the account screen');
  });
});
