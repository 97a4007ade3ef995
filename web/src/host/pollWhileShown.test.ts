import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { pollWhileShown } from './pollWhileShown';

let visibility: DocumentVisibilityState;

function show(state: DocumentVisibilityState) {
  visibility = state;
  document.dispatchEvent(new Event('visibilitychange'));
}

beforeEach(() => {
  vi.useFakeTimers();
  visibility = 'visible';
  vi.spyOn(document, 'visibilityState', 'get').mockImplementation(() => visibility);
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('pollWhileShown', () => {
  it('polls at once and on every interval while shown, nothing while hidden, and at once when shown again', () => {
    const poll = vi.fn();
    const stop = pollWhileShown(poll, 250);
    expect(poll).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(500);
    expect(poll).toHaveBeenCalledTimes(3);

    show('hidden');
    vi.advanceTimersByTime(10000);
    expect(poll).toHaveBeenCalledTimes(3);

    show('visible');
    expect(poll).toHaveBeenCalledTimes(4);
    show('visible');
    vi.advanceTimersByTime(250);
    expect(poll).toHaveBeenCalledTimes(5);

    stop();
    show('hidden');
    show('visible');
    vi.advanceTimersByTime(10000);
    expect(poll).toHaveBeenCalledTimes(5);
  });

  it('asks nothing when started hidden until the page shows', () => {
    visibility = 'hidden';
    const poll = vi.fn();
    const stop = pollWhileShown(poll, 250);
    vi.advanceTimersByTime(10000);
    expect(poll).not.toHaveBeenCalled();
    show('visible');
    expect(poll).toHaveBeenCalledTimes(1);
    stop();
  });
});
