import { describe, expect, it, vi } from 'vitest';
import { joinScreens, joinStarts, type FeatureModule } from './features';
import type { ClipboardScreens } from './mainScreens';
import { joinPanels, loadPendingPanel } from './panels';

const Panel = () => Promise.resolve(() => null);
const OtherPanel = () => Promise.resolve(() => null);
const clipboardScreens = { useHistory: vi.fn() } as unknown as ClipboardScreens;
const accountScreens = { Screen: () => null };
const agentScreens = { Screen: () => null };

function feature(name: string, parts: Omit<FeatureModule, 'name' | 'texts'> = {}): FeatureModule {
  return { name, texts: {}, ...parts };
}

describe('joinPanels', () => {
  it('fills every tool, taking the panels the features give', () => {
    const panels = joinPanels([feature('a', { panels: { json: Panel } }), feature('b', { panels: { url: OtherPanel } })]);
    expect([panels.json, panels.url, panels.calc]).toEqual([Panel, OtherPanel, loadPendingPanel]);
    expect(Object.keys(panels)).toHaveLength(28);
  });

  it.each([
    { case: 'one tool from two features', features: [feature('a', { panels: { json: Panel } }), feature('b', { panels: { json: OtherPanel } })], error: 'panel json: given by a and b' },
    { case: 'an unknown tool', features: [feature('a', { panels: { nothing: Panel } as FeatureModule['panels'] })], error: 'feature a: no tool nothing' },
  ])('throws for $case', ({ features, error }) => {
    expect(() => joinPanels(features)).toThrow(error);
  });
});

describe('joinScreens and joinStarts', () => {
  it('take the one feature that draws each screen', () => {
    expect(joinScreens([feature('a'), feature('b', { screens: { clipboard: clipboardScreens } })]).clipboard).toBe(clipboardScreens);
    const joined = joinScreens([
      feature('a', { screens: { account: accountScreens } }),
      feature('b', { screens: { clipboard: clipboardScreens } }),
      feature('c', { screens: { agent: agentScreens } }),
    ]);
    expect([joined.clipboard, joined.account, joined.agent]).toEqual([clipboardScreens, accountScreens, agentScreens]);
  });

  it.each([
    { case: 'no feature', features: [feature('a')], error: 'screen clipboard: given by no feature' },
    { case: 'two features', features: [feature('a', { screens: { clipboard: clipboardScreens } }), feature('b', { screens: { clipboard: clipboardScreens } })], error: 'screen clipboard: given by a and b' },
    {
      case: 'two features',
      features: [feature('a', { screens: { clipboard: clipboardScreens, account: accountScreens } }), feature('b', { screens: { account: accountScreens } })],
      error: 'screen account: given by a and b',
    },
    { case: 'two features', features: [feature('a', { screens: { clipboard: clipboardScreens, agent: agentScreens } }), feature('b', { screens: { agent: agentScreens } })], error: 'screen agent: given by a and b' },
  ])('throws when $case draws a screen', ({ features, error }) => {
    expect(() => joinScreens(features)).toThrow(error);
  });

  it('runs each start once, in the order of the list', () => {
    const order: string[] = [];
    const start = joinStarts([feature('a', { startWithMainWindow: () => order.push('a') }), feature('b'), feature('c', { startWithMainWindow: () => order.push('c') })]);
    expect(order).toEqual([]);
    start();
    expect(order).toEqual(['a', 'c']);
  });
});
