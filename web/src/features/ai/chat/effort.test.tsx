import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang, startLang } from '../../../host/lang';
import { installFakeBridge, removeFakeBridge } from '../../../testing/fakeBridge';
import { cleanup, click, render, textOf } from '../../../testing/render';
import { EffortCard } from './EffortCard';
import { effortAtShare, effortPosition, loadEffort, modelIdOf, modelName, saveEffort, type EffortLevel } from './effort';

beforeEach(() => {
  localStorage.clear();
  installFakeBridge().answer('set_lang', null);
  startLang();
  setLang('zh');
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.restoreAllMocks();
});

describe('the stored tier', () => {
  it.each([
    { stored: null, level: 'low' },
    { stored: 'low', level: 'low' },
    { stored: 'high', level: 'high' },
    { stored: 'max', level: 'max' },
    { stored: 'medium', level: 'low' },
    { stored: 'HIGH', level: 'low' },
    { stored: '', level: 'low' },
  ])('$stored reads as $level', ({ stored, level }) => {
    if (stored !== null) localStorage.setItem('tavrin-ai-effort', stored);
    expect(loadEffort()).toBe(level);
  });

  it('reads as low and saves nothing, without failing, when storage refuses', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('denied');
    });
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('denied');
    });
    expect(loadEffort()).toBe('low');
    expect(() => saveEffort('max')).not.toThrow();
  });
});

describe('the slider and the model', () => {
  it.each([
    ['low', 0],
    ['high', 0.5],
    ['max', 1],
    ['medium', 0],
  ])('places %s at %d', (level, position) => {
    expect(effortPosition(level)).toBe(position);
  });

  it.each([
    [-0.4, 'low'],
    [0.24, 'low'],
    [0.25, 'high'],
    [0.74, 'high'],
    [0.75, 'max'],
    [1.6, 'max'],
    [Number.NaN, 'low'],
  ])('chooses at share %d the tier %s', (share, level) => {
    expect(effortAtShare(share)).toBe(level);
  });

  it.each([
    { case: 'no pricing', me: { registered: true }, id: 'deepseek-flash', name: 'DeepSeek-V4.1-Flash' },
    { case: 'pricing without a model', me: { pricing: { per_call: 1 } }, id: 'deepseek-flash', name: 'DeepSeek-V4.1-Flash' },
    { case: 'the pro model', me: { pricing: { model: 'deepseek-v4-pro' } }, id: 'deepseek-v4-pro', name: 'DeepSeek-V4-Pro' },
    { case: 'a model of the service only', me: { pricing: { model: 'deepseek-r2' } }, id: 'deepseek-r2', name: 'deepseek-r2' },
    { case: 'no answer', me: null, id: 'deepseek-flash', name: 'DeepSeek-V4.1-Flash' },
  ])('reads the model from $case', ({ me, id, name }) => {
    expect(modelIdOf(me)).toBe(id);
    expect(modelName(id)).toBe(name);
  });
});

function mountCard(start: EffortLevel, modelId = 'deepseek-flash') {
  const chosen: EffortLevel[] = [];
  let value = start;
  const page = render(<EffortCard value={value} onChange={(level) => chosen.push(level)} modelId={modelId} />);
  const $ = (selector: string) => page.container.querySelector(selector);
  const slider = () => $('[role="slider"]') as HTMLElement;
  const setValue = (next: EffortLevel) => {
    value = next;
    page.rerender(<EffortCard value={value} onChange={(level) => chosen.push(level)} modelId={modelId} />);
  };
  return { ...page, $, slider, chosen, setValue };
}

function key(target: Element, name: string): KeyboardEvent {
  const event = new KeyboardEvent('keydown', { key: name, bubbles: true, cancelable: true });
  act(() => {
    target.dispatchEvent(event);
  });
  return event;
}

function pointer(target: Element, type: string, clientX: number, button = 0): void {
  act(() => {
    target.dispatchEvent(new MouseEvent(type, { bubbles: true, cancelable: true, clientX, button }));
  });
}

describe('EffortCard', () => {
  it.each([
    { from: 'low', keys: ['ArrowRight', 'ArrowUp', 'ArrowRight', 'End', 'Home'], chosen: ['high', 'high', 'high', 'max', 'low'] },
    { from: 'max', keys: ['ArrowLeft', 'ArrowDown', 'ArrowRight', 'ArrowUp'], chosen: ['high', 'high', 'max', 'max'] },
    { from: 'low', keys: ['ArrowLeft', 'ArrowDown'], chosen: ['low', 'low'] },
  ])('steps from $from with $keys, one level at a time and clamped', ({ from, keys, chosen }) => {
    const card = mountCard(from as EffortLevel);
    expect(card.slider().getAttribute('aria-valuenow')).toBe(String(['low', 'high', 'max'].indexOf(from)));
    expect(card.slider().getAttribute('aria-label')).toBe('思考档位');
    for (const name of keys) expect(key(card.slider(), name).defaultPrevented).toBe(true);
    // Each key moves from the shown level; the host has not changed it.
    expect(card.chosen).toEqual(chosen);
    expect(key(card.slider(), 'a').defaultPrevented).toBe(false);
  });

  it('follows a drag with the primary button and chooses on release, not after a cancel', () => {
    const card = mountCard('low');
    const track = card.$('.tier-track') as HTMLElement;
    vi.spyOn(track, 'getBoundingClientRect').mockReturnValue({ left: 100, width: 200, top: 0, height: 4, right: 300, bottom: 4, x: 100, y: 0, toJSON: () => ({}) });
    const thumb = () => (card.$('.tier-thumb') as HTMLElement).style.left;
    pointer(card.slider(), 'pointerdown', 150, 2);
    pointer(card.slider(), 'pointermove', 250);
    expect(thumb()).toBe('0%');
    pointer(card.slider(), 'pointerdown', 150);
    expect(thumb()).toBe('25%');
    pointer(card.slider(), 'pointermove', 400);
    expect(thumb()).toBe('100%');
    pointer(card.slider(), 'pointerup', 260);
    expect(card.chosen).toEqual(['max']);
    expect(thumb()).toBe('0%');
    pointer(card.slider(), 'pointerdown', 290);
    act(() => {
      card.slider().dispatchEvent(new MouseEvent('pointercancel', { bubbles: true }));
    });
    expect(card.chosen).toEqual(['max']);
    expect(thumb()).toBe('0%');
  });

  it('chooses from the level menu and the stops, resets to low, and keeps one menu open', () => {
    const card = mountCard('high');
    expect(textOf(card.$('.tier-level'))).toBe('高');
    expect(textOf(card.$('.tier-model-name'))).toBe('DeepSeek-V4.1-Flash');
    click(card.$('.tier-level'));
    const menu = card.$('[role="listbox"]');
    expect(menu?.getAttribute('aria-label')).toBe('选择档位');
    expect(Array.from(card.container.querySelectorAll('[role="option"]'), (option) => [textOf(option), option.getAttribute('aria-selected')])).toEqual([
      ['低', 'false'],
      ['高', 'true'],
      ['最高', 'false'],
    ]);
    click(card.container.querySelectorAll('[role="option"]')[2]);
    expect(card.$('[role="listbox"]')).toBeNull();

    click(card.$('.tier-level'));
    click(card.$('.tier-model'));
    expect(card.$('[role="listbox"]')).toBeNull();
    expect(textOf(card.$('[role="menu"] .tier-menu-title'))).toBe('选择模型');
    const models = Array.from(card.container.querySelectorAll<HTMLButtonElement>('[role="menuitem"]'));
    expect(models.map((item) => [textOf(item), item.disabled, item.querySelector('svg') !== null])).toEqual([
      ['DeepSeek-V4.1-Flash', false, true],
      ['DeepSeek-V4-Pro暂未开放', true, false],
    ]);
    click(models[0]);
    expect(card.$('[role="menu"]')).toBeNull();

    click(Array.from(card.container.querySelectorAll('.tier-stop')).find((stop) => textOf(stop) === '低') ?? null);
    click(card.$('.tier-reset'));
    expect(card.chosen).toEqual(['max', 'low', 'low']);
    card.setValue('low');
    expect((card.$('.tier-reset') as HTMLButtonElement).disabled).toBe(true);
  });
});
