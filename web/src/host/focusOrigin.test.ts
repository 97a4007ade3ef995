import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installFocusOrigin } from './focusOrigin';

describe('the focus origin', () => {
  let stop: () => void;
  let first: HTMLButtonElement;
  let second: HTMLButtonElement;
  const origin = () => document.documentElement.dataset.focusBy;
  const press = (target: EventTarget, type: string) => target.dispatchEvent(new Event(type, { bubbles: true }));
  const key = (target: EventTarget, name: string) => target.dispatchEvent(new KeyboardEvent('keydown', { key: name, bubbles: true }));

  beforeEach(() => {
    document.body.innerHTML = '<button id="first">1</button><button id="second">2</button>';
    first = document.getElementById('first') as HTMLButtonElement;
    second = document.getElementById('second') as HTMLButtonElement;
    stop = installFocusOrigin();
  });

  afterEach(() => {
    stop();
    delete document.documentElement.dataset.focusBy;
  });

  it('marks focus that a click gave, and keeps it so when a key is pressed later', () => {
    press(first, 'pointerdown');
    first.focus();
    expect(origin()).toBe('pointer');
    key(first, 'Shift');
    expect(origin()).toBe('pointer');
  });

  it('marks focus that the keyboard moved', () => {
    press(first, 'mousedown');
    first.focus();
    key(first, 'Tab');
    second.focus();
    expect(origin()).toBe('keyboard');
    // and a click after it takes the mark back
    press(first, 'pointerdown');
    first.focus();
    expect(origin()).toBe('pointer');
  });

  it('counts focus given before any input as the keyboard’s, and stops when asked', () => {
    first.focus();
    expect(origin()).toBe('keyboard');
    stop();
    press(second, 'pointerdown');
    second.focus();
    expect(origin()).toBe('keyboard');
  });
});
