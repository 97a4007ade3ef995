import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../testing/fakeBridge';
import { FakeClipList } from '../../testing/fakeClipList';
import { cleanup, click, render, settle } from '../../testing/render';
import type { ClipItem } from './types';
import { useClipboardHistory, type ClipboardHistory } from './useClipboardHistory';

let bridge: FakeBridge;
let history: ClipItem[];
let latest: ClipboardHistory;

function Probe() {
  latest = useClipboardHistory();
  return (
    <>
      <button type="button" id="toggle" onClick={() => void latest.toggle()} />
      <button type="button" id="clear" onClick={() => void latest.clear()} />
    </>
  );
}

beforeEach(() => {
  history = [{ text: 'one', ts: 1 }];
  bridge = installFakeBridge()
    .respond('clipboard_list', () => history)
    .answer('clipboard_enabled', true)
    .answer('clipboard_set_enabled', null)
    .answer('clipboard_clear', null);
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
});

describe('useClipboardHistory', () => {
  it('starts empty and off, loads, and reloads on every change event', async () => {
    const { unmount } = render(<Probe />);
    expect(latest.items).toEqual([]);
    expect(latest.enabled).toBe(false);
    await settle();
    expect(latest.items).toEqual([{ text: 'one', ts: 1 }]);
    expect(latest.enabled).toBe(true);

    history = [{ text: 'two', ts: 2 }, ...history];
    bridge.fire('clipboard://changed', null);
    await settle();
    expect(latest.items.map((item) => item.text)).toEqual(['two', 'one']);

    unmount();
    expect(bridge.listenerCount('clipboard://changed')).toBe(0);
  });

  it('reloads only the records it lacks, and starts afresh after a clear', async () => {
    const backend = new FakeClipList().add({ text: 'one', ts: 1 });
    bridge.respond('clipboard_list', backend.answer);
    render(<Probe />);
    await settle();
    const first = latest.items[0];

    backend.add({ text: 'two', ts: 2 });
    bridge.fire('clipboard://changed', null);
    await settle();
    expect(latest.items).toEqual([{ text: 'two', ts: 2 }, { text: 'one', ts: 1 }]);
    expect(latest.items[1]).toBe(first);

    backend.clear();
    backend.add({ text: 'three', ts: 3 });
    bridge.fire('clipboard://changed', null);
    await settle();
    expect(latest.items).toEqual([{ text: 'three', ts: 3 }]);
    expect(bridge.callsOf('clipboard_list')).toEqual([{ known: [] }, { known: [1] }, { known: [2, 1] }]);
  });

  it('loads once at a time: a burst of changes during a load makes one more load', async () => {
    const backend = new FakeClipList().add({ text: '1', ts: 1 });
    const held: (() => void)[] = [];
    bridge.respond('clipboard_list', (args) => new Promise((resolve) => held.push(() => resolve(backend.answer(args)))));
    render(<Probe />);
    await settle();
    for (let n = 2; n <= 500; n += 1) {
      backend.add({ text: String(n), ts: n });
      bridge.fire('clipboard://changed', null);
    }
    await settle();
    expect(bridge.callsOf('clipboard_list')).toHaveLength(1);

    held.shift()?.();
    await settle();
    expect(latest.items.map((item) => item.text)).toEqual(Array.from({ length: 500 }, (_, i) => String(500 - i)));
    // The second load asks with what the first brought, so it receives no record again.
    expect(bridge.callsOf('clipboard_list')).toHaveLength(2);
    held.shift()?.();
    await settle();
    expect(bridge.callsOf('clipboard_list')).toHaveLength(2);
    expect(bridge.callsOf('clipboard_list')[1]).toEqual({ known: Array.from({ length: 500 }, (_, i) => 500 - i) });
    expect(latest.items).toHaveLength(500);
  });

  it('keeps both values when either load fails', async () => {
    render(<Probe />);
    await settle();
    history = [];
    bridge.fail('clipboard_enabled', 'gone');
    bridge.fire('clipboard://changed', null);
    await settle();
    expect(latest.items).toEqual([{ text: 'one', ts: 1 }]);
    expect(latest.enabled).toBe(true);
  });

  it('shows a switch at once and takes it back when the backend refuses', async () => {
    const { container } = render(<Probe />);
    await settle();
    bridge.fail('clipboard_set_enabled', 'no');
    click(container.querySelector('#toggle'));
    expect(latest.enabled).toBe(false);
    await settle();
    expect(bridge.callsOf('clipboard_set_enabled')).toEqual([{ enabled: false }]);
    expect(latest.enabled).toBe(true);
  });

  it('empties the list only when clearing succeeds', async () => {
    const { container } = render(<Probe />);
    await settle();
    bridge.fail('clipboard_clear', 'no');
    click(container.querySelector('#clear'));
    await settle();
    expect(latest.items).toHaveLength(1);
    bridge.answer('clipboard_clear', null);
    click(container.querySelector('#clear'));
    await settle();
    expect(latest.items).toEqual([]);
  });
});
