import { describe, expect, it } from 'vitest';
import { canResume, formatTimer, initialTimer, readMinutes, shownMs, timerReducer, type TimerAction, type TimerState } from './timerState';

const run = (actions: readonly TimerAction[], from: TimerState = initialTimer) => actions.reduce(timerReducer, from);

describe('the timer', () => {
  it('counts down to the deadline, finishes, and finishes again at once on start', () => {
    let state = run([{ type: 'minutes', typed: '1' }, { type: 'start', now: 1000 }, { type: 'tick', now: 31_000 }]);
    expect([state.running, state.remainingMs, canResume(state)]).toEqual([true, 30_000, true]);
    state = run([{ type: 'pause' }, { type: 'tick', now: 50_000 }], state);
    expect([state.running, state.remainingMs]).toEqual([false, 30_000]);
    state = run([{ type: 'start', now: 100_000 }, { type: 'tick', now: 130_500 }], state);
    expect([state.running, state.finished, state.remainingMs, canResume(state)]).toEqual([false, true, 0, false]);
    state = run([{ type: 'start', now: 200_000 }], state);
    expect([state.running, state.finished]).toEqual([false, true]);
    state = run([{ type: 'minutes', typed: '2' }], state);
    expect([state.remainingMs, canResume(state)]).toEqual([120_000, false]);
  });

  it('keeps the 20 newest laps of a running stopwatch', () => {
    let state = run([{ type: 'mode', mode: 'stopwatch' }, { type: 'start', now: 0 }]);
    for (let lap = 1; lap <= 25; lap += 1) state = run([{ type: 'tick', now: lap * 1000 }, { type: 'lap' }], state);
    expect(state.laps).toHaveLength(20);
    expect([state.laps[0], state.laps[19]]).toEqual([25_000, 6000]);
    state = run([{ type: 'pause' }, { type: 'lap' }, { type: 'start', now: 100_000 }, { type: 'tick', now: 101_000 }], state);
    expect([state.laps.length, shownMs(state)]).toEqual([20, 26_000]);
    state = run([{ type: 'reset' }], state);
    expect([state.running, state.laps, state.elapsedMs, state.remainingMs]).toEqual([false, [], 0, 0]);
  });

  it('sets the times when the mode changes; pomodoro minutes carry over to the countdown', () => {
    let state = run([{ type: 'minutes', typed: '7' }, { type: 'mode', mode: 'pomodoro' }]);
    expect([state.minutes, state.remainingMs]).toEqual([25, 1_500_000]);
    state = run([{ type: 'minutes', typed: '50' }, { type: 'mode', mode: 'stopwatch' }], state);
    expect([state.minutes, state.remainingMs, state.elapsedMs]).toEqual([50, 3_000_000, 0]);
    state = run([{ type: 'mode', mode: 'countdown' }], state);
    expect([state.minutes, state.remainingMs]).toEqual([50, 3_000_000]);
  });

  it.each([
    ['5', 5],
    ['0', 1],
    ['', 1],
    ['abc', 1],
    ['-3', 1],
    ['601', 600],
    ['2.5', 2.5],
  ])('reads the minutes %j as %d', (typed, minutes) => {
    expect(readMinutes(typed)).toBe(minutes);
  });

  it.each([
    [0, '00:00'],
    [-500, '00:00'],
    [59_999, '00:59'],
    [300_000, '05:00'],
    [3_599_000, '59:59'],
    [3_600_000, '1:00:00'],
    [36_061_000, '10:01:01'],
  ])('shows %d ms as %s', (ms, text) => {
    expect(formatTimer(ms)).toBe(text);
  });
});
