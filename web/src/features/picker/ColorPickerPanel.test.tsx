import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang, startLang } from '../../host/lang';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../testing/fakeBridge';
import { cleanup, click, render, settle, textOf } from '../../testing/render';
import { ColorPickerPanel } from './ColorPickerPanel';

// The text keys looked up, in order: which parts of the panel rendered.
const looked = vi.hoisted(() => ({ keys: [] as string[] }));
vi.mock('../../host/lang', async (importOriginal) => {
  const real = await importOriginal<typeof import('../../host/lang')>();
  return {
    ...real,
    useLang: () => {
      const handle = real.useLang();
      const t: typeof handle.t = (key, vars) => {
        looked.keys.push(key);
        return handle.t(key, vars);
      };
      return { ...handle, t };
    },
  };
});

let bridge: FakeBridge;

beforeEach(() => {
  localStorage.clear();
  bridge = installFakeBridge().answer('set_lang', null).answer('picker_start', null).answer('picker_stop', null);
  startLang();
  setLang('en');
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
});

const hexOf = (n: number) => `#${n.toString(16).toUpperCase().padStart(6, '0')}`;
function pixel(rgb: number, x = 100, y = 200) {
  return { r: rgb >> 16, g: (rgb >> 8) & 0xff, b: rgb & 0xff, hex: hexOf(rgb), x, y };
}

function fire(name: string, payload: unknown) {
  act(() => bridge.fire(name, payload));
}

async function openPanel() {
  const view = render(<ColorPickerPanel />);
  await settle();
  const root = view.container;
  const button = (name: string) => Array.from(root.querySelectorAll('button')).find((one) => textOf(one) === name) ?? null;
  return {
    view,
    root,
    button,
    desc: () => textOf(root.querySelector('.picker-desc')),
    notices: () => Array.from(root.querySelectorAll('.notice')).map((one) => `${one.className.replace('notice is-', '')}: ${textOf(one)}`),
    cells: () => Array.from(root.querySelectorAll('.colour-cell')).map((cell) => textOf(cell.querySelector('.colour-cell-value'))),
    swatch: () => root.querySelector<HTMLElement>('.colour-swatch')?.style.background ?? null,
    hint: () => textOf(root.querySelector('.hint')),
    chips: () => Array.from(root.querySelectorAll<HTMLButtonElement>('.picker-chip')).map((chip) => chip.title),
  };
}

describe('ColorPickerPanel', () => {
  it('starts, previews, picks into the history, and returns to idle', async () => {
    const panel = await openPanel();
    expect(panel.desc()).toBe('Press Start picking, then move the mouse over the color you want');
    expect(panel.notices()).toEqual(['quiet: Picked colors show up here and are saved to the history below.']);
    expect(panel.root.querySelector('.picker-history')).toBeNull();

    click(panel.button('Start picking'));
    expect(bridge.callsOf('picker_start')).toEqual([{}]);
    expect(panel.desc()).toBe('Move the mouse to the target, left-click to confirm, Esc to cancel');
    expect(panel.notices()).toEqual(['ok: Picking… move the mouse, left-click to confirm, Esc to cancel']);
    expect(panel.button('Cancel')).not.toBeNull();
    expect(panel.button('Start picking')).toBeNull();
    expect(panel.swatch()).toBeNull();

    fire('picker://preview', pixel(0xff0000, 1919, 5));
    expect(panel.cells()).toEqual(['#FF0000', 'rgb(255, 0, 0)', 'hsl(0, 100%, 50%)']);
    expect(panel.swatch()).toBe('rgb(255, 0, 0)');
    expect(panel.hint()).toBe('Previewing · 1919, 5');

    fire('picker://picked', pixel(0x0a7fff, 3000, 7));
    expect(panel.desc()).toBe('Press Start picking, then move the mouse over the color you want');
    expect(panel.notices()).toEqual([]);
    expect(panel.cells()).toEqual(['#0A7FFF', 'rgb(10, 127, 255)', 'hsl(211, 100%, 52%)']);
    expect(panel.hint()).toBe('Picked · 3000, 7');
    expect(panel.chips()).toEqual(['#0A7FFF · rgb(10, 127, 255)']);
    expect(Array.from(panel.root.querySelectorAll('.actions .ghost-btn')).map(textOf)).toEqual(['Copy HEX', 'Copy RGB']);
    expect(textOf(panel.root.querySelector('.picker-history .field-label'))).toBe('Recently picked');
  });

  it.each([
    ['Escape (the cancel event)', 'event'],
    ['the Cancel button', 'button'],
  ])('a cancel by %s returns to idle with the colour shown before the start cleared', async (_, by) => {
    const panel = await openPanel();
    click(panel.button('Start picking'));
    fire('picker://picked', pixel(0x123456));
    click(panel.button('Start picking'));
    expect(panel.swatch()).toBeNull();
    fire('picker://preview', pixel(0x654321));
    if (by === 'event') fire('picker://cancelled', null);
    else click(panel.button('Cancel'));
    expect(bridge.callsOf('picker_stop')).toEqual(by === 'event' ? [] : [{}]);
    expect(panel.button('Start picking')).not.toBeNull();
    expect(panel.swatch()).toBeNull();
    expect(panel.notices()).toEqual(['quiet: Picked colors show up here and are saved to the history below.']);
    expect(panel.chips()).toEqual(['#123456 · rgb(18, 52, 86)']);
  });

  it('keeps each colour once, newest first, at most twelve; a click on a swatch moves it to the front', async () => {
    const panel = await openPanel();
    const pick = (rgb: number) => fire('picker://picked', pixel(rgb));
    for (let i = 1; i <= 13; i += 1) pick(i);
    expect(panel.chips().map((title) => title.slice(0, 7))).toEqual(
      [13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2].map(hexOf),
    );
    pick(5);
    expect(panel.chips().slice(0, 3).map((title) => title.slice(0, 7))).toEqual([5, 13, 12].map(hexOf));
    expect(panel.chips()).toHaveLength(12);
    // The shown colour stays the last picked one.
    click(panel.root.querySelectorAll('.picker-chip')[11]);
    expect(panel.chips()[0].slice(0, 7)).toBe(hexOf(2));
    expect(panel.cells()[0]).toBe(hexOf(5));
  });

  it('ignores payloads that are not a screen sample, and stops listening when closed', async () => {
    const panel = await openPanel();
    click(panel.button('Start picking'));
    for (const bad of [null, 'red', { r: 300, g: 0, b: 0, hex: '#FF0000', x: 0, y: 0 }, { ...pixel(1), hex: '#ff0000' }]) {
      fire('picker://preview', bad);
    }
    expect(panel.swatch()).toBeNull();
    expect(panel.button('Cancel')).not.toBeNull();
    expect(bridge.listenerCount('picker://preview')).toBe(1);
    panel.view.unmount();
    for (const name of ['picker://preview', 'picker://picked', 'picker://cancelled']) expect(bridge.listenerCount(name)).toBe(0);
  });

  it('renders only the shown colour again for each preview, not the rest of the panel', async () => {
    const panel = await openPanel();
    fire('picker://picked', pixel(0x112233));
    click(panel.button('Start picking'));
    fire('picker://preview', pixel(0x445566, 10, 20));
    looked.keys = [];
    fire('picker://preview', pixel(0x778899, 11, 20));
    expect(panel.hint()).toBe('Previewing · 11, 20');
    expect(panel.cells()[0]).toBe('#778899');
    expect(looked.keys).toContain('panel.color-picker.hint.preview');
    expect(looked.keys).not.toContain('panel.color-picker.title');
    expect(looked.keys).not.toContain('panel.color-picker.history');
    // The same sample again renders nothing.
    looked.keys = [];
    fire('picker://preview', pixel(0x778899, 11, 20));
    expect(looked.keys).toEqual([]);
    // After a cancel and a new start, that sample shows again.
    click(panel.button('Cancel'));
    click(panel.button('Start picking'));
    expect(panel.swatch()).toBeNull();
    fire('picker://preview', pixel(0x778899, 11, 20));
    expect(panel.hint()).toBe('Previewing · 11, 20');
  });

  it('renders the notations and copy buttons again only when the colour changes', async () => {
    const panel = await openPanel();
    click(panel.button('Start picking'));
    fire('picker://preview', pixel(0x445566, 10, 20));
    looked.keys = [];
    fire('picker://preview', pixel(0x445566, 11, 20));
    expect(panel.hint()).toBe('Previewing · 11, 20');
    expect(looked.keys).toEqual(['panel.color-picker.hint.preview']);
    looked.keys = [];
    fire('picker://preview', pixel(0x778899, 11, 20));
    expect(panel.cells()).toEqual(['#778899', 'rgb(119, 136, 153)', 'hsl(210, 14%, 53%)']);
    expect(panel.swatch()).toBe('rgb(119, 136, 153)');
    expect(looked.keys).toContain('panel.color-picker.copyHex');
  });

  it('goes back to idle when the start is refused', async () => {
    bridge.fail('picker_start', 'backend bridge unavailable');
    const panel = await openPanel();
    click(panel.button('Start picking'));
    await settle();
    expect(panel.button('Start picking')).not.toBeNull();
  });
});
