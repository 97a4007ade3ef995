import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang, startLang } from '../../host/lang';
import { installFakeBridge, removeFakeBridge } from '../../testing/fakeBridge';
import { cleanup, click, render, textOf, typeInto } from '../../testing/render';
import { CalcPanel } from './CalcPanel';
import { DatePanel } from './DatePanel';
import { TimerPanel } from './TimerPanel';
import { UnitPanel } from './UnitPanel';

beforeEach(() => {
  localStorage.clear();
  installFakeBridge().answer('set_lang', null);
  startLang();
  setLang('en');
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.useRealTimers();
});

const buttonNamed = (root: HTMLElement, name: string) =>
  Array.from(root.querySelectorAll('button')).find((button) => textOf(button) === name) ?? null;

function choose(select: HTMLSelectElement, value: string) {
  act(() => {
    select.value = value;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });
}

describe('UnitPanel', () => {
  it('converts, switches category and swaps units', () => {
    const { container } = render(<UnitPanel />);
    const line = () => textOf(container.querySelector('.ut-line'));
    expect(textOf(container.querySelector('.ut-big'))).toBe('100');
    expect(line()).toBe('1 Meter = 100 Centimeter');

    click(buttonNamed(container, 'Temperature'));
    const [from, to] = Array.from(container.querySelectorAll('select'));
    expect([from.value, to.value]).toEqual(['c', 'f']);
    typeInto(container.querySelector('input') as HTMLInputElement, '100');
    expect(line()).toBe('100 Celsius ℃ = 212 Fahrenheit ℉');
    choose(to, 'k');
    expect(textOf(container.querySelector('.ut-big'))).toBe('373.15');

    click(buttonNamed(container, 'Swap units'));
    expect(line()).toBe('100 Kelvin K = -173.15 Celsius ℃');

    typeInto(container.querySelector('input') as HTMLInputElement, '');
    expect(line()).toBe('0 Kelvin K = — Celsius ℃');
    expect(buttonNamed(container, 'Copy result')?.disabled).toBe(true);
  });
});

describe('DatePanel', () => {
  it('shows differences and offsets, and refuses dates it cannot read', () => {
    vi.useFakeTimers({ now: new Date(2024, 4, 6, 12), toFake: ['Date'] });
    const { container } = render(<DatePanel />);
    const [start, end] = Array.from(container.querySelectorAll<HTMLInputElement>('input[type="date"]'));
    expect([start.value, end.value]).toEqual(['2024-05-06', '2024-05-06']);
    typeInto(end, '2024-01-01');
    expect(textOf(container.querySelector('.ut-big'))).toBe('126days');
    expect(Array.from(container.querySelectorAll('.ut-line'), (line) => textOf(line))).toEqual([
      '2024-05-06 → 2024-01-01',
      '≈ 18 wk 0 d · 4.1 mo · 0.34 yr',
    ]);
    typeInto(start, '');
    expect(textOf(container.querySelector('.notice.is-error'))).toBe('Enter valid dates');
    expect(buttonNamed(container, 'Copy result')?.disabled).toBe(true);
    click(buttonNamed(container, 'Today'));
    expect([start.value, end.value]).toEqual(['2024-05-06', '2024-05-06']);

    click(buttonNamed(container, 'Date offset'));
    expect(textOf(container.querySelector('.ut-big'))).toBe('2024-06-05 Wed');
    const days = container.querySelector<HTMLInputElement>('input[type="text"]') as HTMLInputElement;
    typeInto(days, '-7');
    expect(textOf(container.querySelector('.ut-line'))).toBe('2024-05-06 − 7 days');
    expect(textOf(container.querySelector('.ut-big'))).toBe('2024-04-29 Mon');
    typeInto(days, '');
    expect(textOf(container.querySelector('.ut-big'))).toBe('2024-05-06 Mon');
    typeInto(days, 'soon');
    expect(textOf(container.querySelector('.notice.is-error'))).toBe('Enter valid dates');
    act(() => setLang('zh'));
    typeInto(days, '1');
    expect(textOf(container.querySelector('.ut-big'))).toBe('2024-05-07 星期二');
    expect(textOf(container.querySelector('.ut-line'))).toBe('2024-05-06 往后 1 天');
  });
});

describe('TimerPanel', () => {
  it('counts down, pauses, resumes and finishes with the notice', () => {
    vi.useFakeTimers({ now: 0 });
    const { container } = render(<TimerPanel />);
    const clock = () => textOf(container.querySelector('.ut-clock'));
    const minutes = container.querySelector<HTMLInputElement>('input[type="number"]') as HTMLInputElement;
    typeInto(minutes, '1');
    expect(clock()).toBe('01:00');
    click(buttonNamed(container, 'Start'));
    expect(minutes.disabled).toBe(true);
    act(() => {
      vi.advanceTimersByTime(20_000);
    });
    expect(clock()).toBe('00:40');
    click(buttonNamed(container, 'Pause'));
    act(() => {
      vi.advanceTimersByTime(5_000);
    });
    expect(clock()).toBe('00:40');
    click(buttonNamed(container, 'Resume'));
    act(() => {
      vi.advanceTimersByTime(40_100);
    });
    expect(clock()).toBe('00:00');
    expect(container.querySelector('.ut-clock.is-done')).not.toBeNull();
    expect(textOf(container.querySelector('.notice'))).toBe("Time's up!");
    expect(buttonNamed(container, 'Start')).not.toBeNull();
  });

  it('records laps in stopwatch mode, newest first', () => {
    vi.useFakeTimers({ now: 0 });
    const { container } = render(<TimerPanel />);
    click(buttonNamed(container, 'Stopwatch'));
    expect(container.querySelector('input[type="number"]')).toBeNull();
    expect(buttonNamed(container, 'Lap')?.disabled).toBe(true);
    expect(textOf(container.querySelector('.hint'))).toBe('Press Lap to record the current time');
    click(buttonNamed(container, 'Start'));
    act(() => {
      vi.advanceTimersByTime(1_000);
    });
    click(buttonNamed(container, 'Lap'));
    act(() => {
      vi.advanceTimersByTime(2_000);
    });
    click(buttonNamed(container, 'Lap'));
    expect(Array.from(container.querySelectorAll('.ut-lap'), (lap) => textOf(lap))).toEqual(['00:03Lap 2', '00:01Lap 1']);
    expect(textOf(container.querySelector('.hint'))).toBe('2 laps recorded');
    click(buttonNamed(container, 'Pomodoro'));
    expect(textOf(container.querySelector('.ut-clock'))).toBe('25:00');
    expect(container.querySelector('.ut-lap')).toBeNull();
  });
});

describe('CalcPanel', () => {
  it('evaluates live, keeps the history and rewords errors with the language', () => {
    const { container } = render(<CalcPanel />);
    const input = container.querySelector<HTMLInputElement>('input') as HTMLInputElement;
    const live = () => textOf(container.querySelector('.ut-live'));
    expect(live()).toBe('\u00a0');
    expect(buttonNamed(container, '= Calculate')?.disabled).toBe(true);
    for (const key of ['2', '^', '1', '0', '-', '2', '4']) click(buttonNamed(container, key));
    expect(input.value).toBe('2^10-24');
    expect(live()).toBe('= 1000');
    act(() => {
      input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
    });
    expect(input.value).toBe('1000');
    expect(textOf(container.querySelector('.ut-history'))).toBe('2^10-24 = 1000');

    click(buttonNamed(container, '/'));
    click(buttonNamed(container, '('));
    expect(live()).toBe('Unexpected character “end of input” at position 7');
    expect(container.querySelector('.ut-live.is-error')).not.toBeNull();
    act(() => setLang('zh'));
    expect(live()).toBe('无法识别第 7 个字符「结尾」');
    click(buttonNamed(container, '退格'));
    click(buttonNamed(container, '0'));
    expect(live()).toBe('除数不能为 0');
    click(buttonNamed(container, 'C'));
    expect(input.value).toBe('');
    expect(buttonNamed(container, '退格')?.disabled).toBe(true);
  });
});
