import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang, startLang } from '../../host/lang';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../testing/fakeBridge';
import { FakeClipList } from '../../testing/fakeClipList';
import { cleanup, render, settle } from '../../testing/render';
import { BallPage } from './BallPage';

let bridge: FakeBridge;

beforeEach(() => {
  bridge = installFakeBridge()
    .answer('set_lang', null)
    .answer('ball_collapsed', false)
    .answer('clipboard_enabled', true)
    .answer('clipboard_list', [])
    .answer('begin_drag', null)
    .answer('expand_ball', null)
    .answer('show_ball_menu', null)
    .answer('ring_show_for_drop', null)
    .answer('ring_open_convert', null);
  startLang();
  setLang('en');
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
  removeFakeBridge();
});

async function renderBall() {
  const view = render(<BallPage />);
  await settle();
  return view.container;
}

function press(element: Element, button: number) {
  act(() => {
    element.dispatchEvent(new MouseEvent('mousedown', { bubbles: true, cancelable: true, button }));
  });
}

/** Answers whether the browser's own menu was cancelled. */
function rightClick(element: Element): boolean {
  const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true, button: 2 });
  act(() => {
    element.dispatchEvent(event);
  });
  return event.defaultPrevented;
}

const names = () => bridge.calls.map((call) => call.name).filter((name) => !['set_lang', 'clipboard_enabled', 'clipboard_list', 'ball_collapsed'].includes(name));

describe('the ball page', () => {
  it('shows the tab for a stored collapsed state; a press expands, a right click does nothing', async () => {
    bridge.answer('ball_collapsed', true);
    const root = await renderBall();
    const tab = root.querySelector('.ball-tab')!;
    expect(tab).not.toBeNull();
    expect(root.querySelector('.ball')).toBeNull();
    expect(tab.getAttribute('title')).toBe('Click to expand Tavrin');
    expect(document.documentElement.classList.contains('ball-root')).toBe(true);

    expect(rightClick(tab)).toBe(true);
    press(tab, 0);
    await settle();
    expect(names()).toEqual(['expand_ball']);

    act(() => bridge.fire('ball://collapsed', false));
    const ball = root.querySelector('.ball')!;
    expect(ball.getAttribute('title')).toBe('Tavrin Toolbox');
    expect(ball.querySelectorAll('rect')).toHaveLength(16);
  });

  it('hands a left press to begin_drag, shown pressed until it settles; a right click opens the menu', async () => {
    let finish: (value: null) => void = () => undefined;
    bridge.respond('begin_drag', () => new Promise((resolve) => (finish = resolve)));
    const root = await renderBall();
    const ball = root.querySelector('.ball')!;

    press(ball, 1);
    expect(names()).toEqual([]);
    press(ball, 0);
    expect(ball.classList.contains('is-pressed')).toBe(true);
    expect(names()).toEqual(['begin_drag']);
    finish(null);
    await settle();
    expect(ball.classList.contains('is-pressed')).toBe(false);

    expect(rightClick(ball)).toBe(true);
    expect(names()).toEqual(['begin_drag', 'show_ball_menu']);
  });

  it.each([
    { screenX: 1932, availLeft: 1920, availWidth: 1920, side: 'left', points: '2,2 8,12 2,22' },
    { screenX: 3826, availLeft: 1920, availWidth: 1920, side: 'right', points: '8,2 2,12 8,22' },
    { screenX: 1906, availLeft: 0, availWidth: 1920, side: 'right', points: '8,2 2,12 8,22' },
    { screenX: 0, availLeft: undefined, availWidth: 1920, side: 'left', points: '2,2 8,12 2,22' },
  ])('turns the tab at x $screenX on a screen from $availLeft to the $side', async ({ screenX, availLeft, availWidth, side, points }) => {
    vi.stubGlobal('screenX', screenX);
    vi.spyOn(window.screen, 'availWidth', 'get').mockReturnValue(availWidth);
    Object.defineProperty(window.screen, 'availLeft', { configurable: true, get: () => availLeft });
    try {
      const root = await renderBall();
      act(() => bridge.fire('ball://collapsed', true));
      const tab = root.querySelector('.ball-tab')!;
      expect(tab.className).toBe(`ball-tab is-${side}`);
      expect(tab.querySelector('polyline')!.getAttribute('points')).toBe(points);
    } finally {
      delete (window.screen as { availLeft?: number }).availLeft;
      vi.restoreAllMocks();
    }
  });

  it.each([
    { what: 'recording on with a history', enabled: true, list: [{ text: 'a', ts: 1 }], dot: true },
    { what: 'recording off', enabled: false, list: [{ text: 'a', ts: 1 }], dot: false },
    { what: 'an empty history', enabled: true, list: [], dot: false },
  ])('marks new content only with $what', async ({ enabled, list, dot }) => {
    bridge.answer('clipboard_enabled', enabled).answer('clipboard_list', list);
    const root = await renderBall();
    expect(root.querySelector('.ball-dot')?.getAttribute('aria-label') ?? null).toBe(dot ? 'New content' : null);
  });

  it('asks again every 3000 ms, and a failed poll keeps what it showed', async () => {
    vi.useFakeTimers();
    const root = await renderBall();
    const polls = () => bridge.callsOf('clipboard_list').length;
    expect(polls()).toBe(1);
    bridge.answer('clipboard_list', [{ text: 'copied', ts: 1 }]);
    await act(() => vi.advanceTimersByTimeAsync(2999));
    expect(root.querySelector('.ball-dot')).toBeNull();
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(polls()).toBe(2);
    expect(root.querySelector('.ball-dot')).not.toBeNull();
    bridge.fail('clipboard_enabled', 'gone');
    await act(() => vi.advanceTimersByTimeAsync(3000));
    expect(polls()).toBe(3);
    expect(root.querySelector('.ball-dot')).not.toBeNull();
  });

  it('polls with the serials it last saw and keeps no text', async () => {
    vi.useFakeTimers();
    const backend = new FakeClipList();
    bridge.respond('clipboard_list', backend.answer);
    const root = await renderBall();
    expect(root.querySelector('.ball-dot')).toBeNull();
    backend.add({ text: 'copied', ts: 1 });
    await act(() => vi.advanceTimersByTimeAsync(3000));
    expect(root.querySelector('.ball-dot')).not.toBeNull();
    await act(() => vi.advanceTimersByTimeAsync(3000));
    expect(root.querySelector('.ball-dot')).not.toBeNull();
    bridge.answer('clipboard_list', { serials: [1], items: [] });
    await act(() => vi.advanceTimersByTimeAsync(3000));
    expect(root.querySelector('.ball-dot')).toBeNull();
    expect(bridge.callsOf('clipboard_list')).toEqual([{ known: [] }, { known: [] }, { known: [1] }, { known: [1] }]);
  });

  it('reads the history only while the ball shows, and at once when it shows again', async () => {
    vi.useFakeTimers();
    let visibility: DocumentVisibilityState = 'hidden';
    vi.spyOn(document, 'visibilityState', 'get').mockImplementation(() => visibility);
    const root = await renderBall();
    const polls = () => bridge.callsOf('clipboard_list').length;
    bridge.answer('clipboard_list', [{ text: 'copied', ts: 1 }]);
    await act(() => vi.advanceTimersByTimeAsync(9000));
    expect(polls()).toBe(0);

    visibility = 'visible';
    act(() => {
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await settle();
    expect(polls()).toBe(1);
    expect(root.querySelector('.ball-dot')).not.toBeNull();
    await act(() => vi.advanceTimersByTimeAsync(3000));
    expect(polls()).toBe(2);
    vi.restoreAllMocks();
  });

  it('opens the ring when files come over the ball and gives it only the first dropped file', async () => {
    const root = await renderBall();
    const ball = () => root.querySelector('.ball')!;
    const files = ['/home/me/第一.png', '/home/me/two.txt', '/home/me/three.zip'];
    const drag = (payload: object) => act(() => bridge.fire('shell://drag-drop', payload));

    drag({ type: 'drag-enter', paths: files, position: { x: 30, y: 30 } });
    expect(ball().classList.contains('is-drop')).toBe(true);
    drag({ type: 'drag-over', position: { x: 31, y: 30 } });
    drag({ type: 'drag-leave' });
    expect(ball().classList.contains('is-drop')).toBe(false);
    drag({ type: 'drag-over', position: { x: 32, y: 30 } });
    expect(ball().classList.contains('is-drop')).toBe(true);
    drag({ type: 'drag-drop', paths: files, position: { x: 32, y: 30 } });
    expect(ball().classList.contains('is-drop')).toBe(false);
    drag({ type: 'drag-drop', paths: [], position: { x: 32, y: 30 } });

    expect(names()).toEqual(['ring_show_for_drop', 'ring_open_convert']);
    expect(bridge.callsOf('ring_open_convert')).toEqual([{ path: files[0] }]);
  });

  it('ignores failing commands', async () => {
    for (const name of ['ball_collapsed', 'begin_drag', 'show_ball_menu', 'ring_show_for_drop', 'ring_open_convert', 'clipboard_list']) bridge.fail(name, 'no');
    const root = await renderBall();
    const ball = root.querySelector('.ball')!;
    press(ball, 0);
    rightClick(ball);
    act(() => bridge.fire('shell://drag-drop', { type: 'drag-drop', paths: ['/x'], position: { x: 1, y: 1 } }));
    await settle();
    expect(root.querySelector('.ball.is-pressed')).toBeNull();
    expect(root.querySelector('.ball-dot')).toBeNull();
  });
});
