export type TimerMode = 'countdown' | 'stopwatch' | 'pomodoro';

export interface TimerState {
  mode: TimerMode;
  minutes: number;
  remainingMs: number;
  running: boolean;
  elapsedMs: number;
  /** Newest first. */
  laps: readonly number[];
  finished: boolean;
  /** When a running countdown ends. */
  deadline: number;
  /** Where a running stopwatch started from. */
  startPoint: number;
}

export type TimerAction =
  | { type: 'mode'; mode: TimerMode }
  | { type: 'start'; now: number }
  | { type: 'tick'; now: number }
  | { type: 'pause' }
  | { type: 'reset' }
  | { type: 'minutes'; typed: string }
  | { type: 'lap' };

export const maxLaps = 20;
const minuteMs = 60_000;
const pomodoroMinutes = 25;

export const initialTimer: TimerState = {
  mode: 'countdown',
  minutes: 5,
  remainingMs: 5 * minuteMs,
  running: false,
  elapsedMs: 0,
  laps: [],
  finished: false,
  deadline: 0,
  startPoint: 0,
};

/** The typed minutes, 1 when not a number or 0, kept within 1 to 600. */
export function readMinutes(typed: string): number {
  const value = Number(typed);
  if (Number.isNaN(value) || value === 0) return 1;
  return Math.min(600, Math.max(1, value));
}

export function timerReducer(state: TimerState, action: TimerAction): TimerState {
  switch (action.type) {
    case 'mode': {
      const stopped = { ...state, mode: action.mode, running: false, finished: false, laps: [], elapsedMs: 0 };
      if (action.mode === 'countdown') return { ...stopped, remainingMs: state.minutes * minuteMs };
      if (action.mode === 'pomodoro') return { ...stopped, minutes: pomodoroMinutes, remainingMs: pomodoroMinutes * minuteMs };
      return stopped;
    }
    case 'start':
      if (state.mode === 'stopwatch') return { ...state, running: true, finished: false, startPoint: action.now - state.elapsedMs };
      // A finished countdown has nothing left: it finishes again at once.
      if (state.remainingMs <= 0) return { ...state, running: false, finished: true, remainingMs: 0 };
      return { ...state, running: true, finished: false, deadline: action.now + state.remainingMs };
    case 'tick': {
      if (!state.running) return state;
      if (state.mode === 'stopwatch') return { ...state, elapsedMs: action.now - state.startPoint };
      const remainingMs = state.deadline - action.now;
      if (remainingMs <= 0) return { ...state, remainingMs: 0, running: false, finished: true };
      return { ...state, remainingMs };
    }
    case 'pause':
      return { ...state, running: false };
    case 'reset':
      return {
        ...state,
        running: false,
        finished: false,
        laps: [],
        elapsedMs: 0,
        remainingMs: state.mode === 'stopwatch' ? 0 : state.minutes * minuteMs,
      };
    case 'minutes': {
      const minutes = readMinutes(action.typed);
      return { ...state, minutes, remainingMs: minutes * minuteMs };
    }
    case 'lap':
      if (state.mode !== 'stopwatch' || !state.running) return state;
      return { ...state, laps: [state.elapsedMs, ...state.laps].slice(0, maxLaps) };
  }
}

/** The time shown: h:mm:ss from one hour on, else mm:ss; whole seconds, never below 0. */
export function formatTimer(ms: number): string {
  const total = Math.max(0, Math.floor(ms / 1000));
  const hours = Math.floor(total / 3600);
  const minutes = Math.floor((total % 3600) / 60);
  const seconds = total % 60;
  const mmss = `${String(minutes).padStart(2, '0')}:${String(seconds).padStart(2, '0')}`;
  return hours > 0 ? `${hours}:${mmss}` : mmss;
}

/** The time the display shows for the state. */
export function shownMs(state: TimerState): number {
  return state.mode === 'stopwatch' ? state.elapsedMs : state.remainingMs;
}

/** Whether the start button continues a paused countdown rather than starting one afresh. */
export function canResume(state: TimerState): boolean {
  return state.mode !== 'stopwatch' && state.remainingMs > 0 && state.remainingMs < state.minutes * minuteMs;
}
