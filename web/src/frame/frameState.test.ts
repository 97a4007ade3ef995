import { describe, expect, it } from 'vitest';
import { frameReducer, initialFrame, recordAtPlace, type FrameAction, type FrameState } from './frameState';

const record = { text: 'hello', ts: 1 };

function run(state: FrameState, ...actions: FrameAction[]): FrameState {
  return actions.reduce(frameReducer, state);
}

describe('the main window state', () => {
  it('leaves settings, agent and account for the clipboard when a search text is typed, not for blanks', () => {
    for (const screen of ['settings', 'agent', 'account'] as const) {
      expect(run(initialFrame(screen, null), { type: 'search', text: ' \t ' })).toMatchObject({ screen, query: ' \t ' });
      expect(run(initialFrame(screen, null), { type: 'search', text: 'ab' })).toMatchObject({ screen: 'clipboard', query: 'ab' });
    }
    // The tools screen keeps its open tool: the text filters the catalogue behind it.
    expect(run(initialFrame('tools', 'json'), { type: 'search', text: 'x' })).toMatchObject({ screen: 'tools', tool: 'json' });
  });

  it('resets record, tool, search, drawer and filter on a navigation click', () => {
    const busy = run(initialFrame('tools', 'json'), { type: 'category', category: '编码工具' }, { type: 'search', text: 'q' }, { type: 'drawer', open: true });
    expect(busy).toMatchObject({ screen: 'tools', tool: null, filter: '编码工具', query: 'q', drawerOpen: true });
    expect(run(busy, { type: 'nav', screen: 'tools' })).toMatchObject({ filter: 'all', query: '', drawerOpen: false, tool: null });
  });

  it('follows ui://screen for known screens only, keeping the filter and the drawer', () => {
    const busy = run(initialFrame('tools', null), { type: 'category', category: '文件处理' }, { type: 'openTool', tool: 'rename' }, { type: 'search', text: 'r' }, { type: 'drawer', open: true });
    expect(run(busy, { type: 'external', screen: 'settings' })).toEqual({ ...busy, screen: 'settings', tool: null, record: null, query: '' });
    for (const screen of ['nowhere', 'Settings', 42, undefined]) expect(run(busy, { type: 'external', screen })).toBe(busy);
  });

  it('closes one thing per Escape: dialog, drawer, tool, record', () => {
    let state = run(initialFrame('clipboard', 'json'), { type: 'openRecord', record }, { type: 'drawer', open: true }, { type: 'quitDialog', open: true });
    const closed: string[] = [];
    for (let press = 0; press < 5; press += 1) {
      const next = frameReducer(state, { type: 'escape' });
      if (next.quitOpen !== state.quitOpen) closed.push('dialog');
      if (next.drawerOpen !== state.drawerOpen) closed.push('drawer');
      if (next.tool !== state.tool) closed.push('tool');
      if (next.record !== state.record) closed.push('record');
      state = next;
    }
    expect(closed).toEqual(['dialog', 'drawer', 'tool', 'record']);
  });

  it('goes back from the record first, then from the tool', () => {
    const state = run(initialFrame('tools', 'json'), { type: 'openRecord', record });
    expect(run(state, { type: 'back' })).toMatchObject({ record: null, tool: 'json' });
    expect(run(state, { type: 'back' }, { type: 'back' })).toMatchObject({ record: null, tool: null });
  });
});

describe('recordAtPlace', () => {
  const items = [record, { text: 'b', ts: 0 }];
  it.each([
    { place: 1, found: record },
    { place: 2, found: items[1] },
    { place: 3, found: null },
    { place: 0, found: null },
    { place: null, found: null },
  ])('place $place', ({ place, found }) => {
    expect(recordAtPlace(items, place)).toBe(found);
  });
});
