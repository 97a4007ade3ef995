// The screen colour picker in the real app: the panel in the main window follows the pointer
// over windows of known colours, picks on a new left press (one held from before does not
// count), and Escape cancels; the click and the key still reach the windows under them.
import assert from 'node:assert/strict';
import path from 'node:path';
import { before, describe, it } from 'node:test';
import { artifactsDir, exePath, sharedApp, until } from './lib/harness.mjs';
import { waitLine } from './lib/drag.mjs';
import { clickButton, noticesOf } from './lib/panels.mjs';

const BLUE = { hex: '#0A7FFF', rgb: 'rgb(10, 127, 255)', at: { x: 1710, y: 960 } };
const ORANGE = { hex: '#FF6A00', rgb: 'rgb(255, 106, 0)', at: { x: 1810, y: 960 } };

/**
 * A window of one colour (tests/tools/colour_window), once it shows: its X window id, and the
 * count of the lines it printed that start with a word ("button", "key": what reached it).
 */
async function colourWindow(display, box, hex) {
  const tool = path.join(path.dirname(exePath), 'tests', 'native', 'colour_window');
  const child = display.spawn(tool, [box, hex.slice(1)], { stdio: ['ignore', 'pipe', 'pipe'] });
  display.procs.push(child);
  const source = { child, output: '' };
  child.stdout.on('data', (d) => (source.output += d));
  const id = (await waitLine(source, 'ready')).split(' ')[1];
  return { id, count: (word) => source.output.split('\n').filter((line) => line.startsWith(`${word} `)).length };
}

describe('the colour picker in the real app', () => {
  let display;
  let app;
  let main;
  let blueWindow;
  let orangeWindow;

  const xdo = (...args) => display.run('xdotool', args.map(String));
  const panelState = () =>
    main.evaluate(() => {
      const text = (selector) => document.querySelector(selector)?.textContent ?? null;
      return {
        hex: text('.colour-cell[data-form="HEX"] .colour-cell-value'),
        hint: text('.tool-stage .hint'),
        picking: document.querySelector('.picker-cancel') !== null,
        chips: [...document.querySelectorAll('.picker-chip')].map((chip) => chip.title),
      };
    });
  const waitState = (check, what) =>
    until(
      async () => {
        const state = await panelState();
        return check(state) ? state : null;
      },
      { what },
    );

  /**
   * Presses a button or key (`down`, `up`: the xdotool commands) and holds it until the panel
   * shows `check`: the picker reads the input in turns, so a press must last until it has seen it.
   */
  async function press(down, up, what, check, description) {
    xdo(down, what);
    try {
      return await waitState(check, description);
    } finally {
      xdo(up, what);
    }
  }

  sharedApp({ started: (s) => ({ display, app } = s) });

  before(async () => {
    main = await app.page('main');
    blueWindow = await colourWindow(display, `80x60+${BLUE.at.x - 10}+${BLUE.at.y - 10}`, BLUE.hex);
    orangeWindow = await colourWindow(display, `80x60+${ORANGE.at.x - 10}+${ORANGE.at.y - 10}`, ORANGE.hex);
    await main.goto('app://localhost/index.html?tool=color-picker&lang=en');
    await main.waitForSelector('.picker-head');
  });

  it('reads one pixel on request, and nothing off the screen', async () => {
    const read = (x, y) => app.invoke('main', 'picker_read_pixel', { x, y });
    assert.deepEqual(await read(BLUE.at.x, BLUE.at.y), {
      ok: true,
      value: { r: 10, g: 127, b: 255, hex: BLUE.hex, x: BLUE.at.x, y: BLUE.at.y },
    });
    for (const [x, y] of [[1920, 0], [0, 1080], [-1, 5]]) assert.deepEqual(await read(x, y), { ok: true, value: null });
  });

  it('previews the colour under the pointer and picks it on a click, into the history', async () => {
    xdo('mousemove', BLUE.at.x, BLUE.at.y);
    assert.deepEqual(await noticesOf(main), ['Picked colors show up here and are saved to the history below.']);
    await clickButton(main, 'Start picking');
    await waitState((s) => s.picking && s.hex === BLUE.hex && s.hint === `Previewing · ${BLUE.at.x}, ${BLUE.at.y}`, 'the preview');
    // The preview's texts sit in boxes of a fixed size (a preview redraws only them): each text fits its box.
    const cut = await main.evaluate(() =>
      [...document.querySelectorAll('.colour-cell-value, .picker-hint')]
        .filter((box) => box.scrollWidth > box.clientWidth || box.scrollHeight > box.clientHeight)
        .map((box) => box.textContent),
    );
    assert.deepEqual(cut, []);
    assert.equal(await main.evaluate(() => document.querySelector('.picker-shown .colour-swatch').getBoundingClientRect().height), 72);
    const state = await press('mousedown', 'mouseup', 1, (s) => !s.picking && s.hint === `Picked · ${BLUE.at.x}, ${BLUE.at.y}`, 'the pick');
    assert.equal(state.hex, BLUE.hex);
    assert.deepEqual(state.chips, [`${BLUE.hex} · ${BLUE.rgb}`]);
    // Nothing was captured: the click reached the window under the pointer.
    await until(() => blueWindow.count('button') === 1, { what: 'the click to reach the blue window' });
    await main.screenshot({ path: path.join(artifactsDir, 'panel-color-picker-picked.png') });
  });

  it('does not pick with a press held from before the start; the next press picks', async () => {
    xdo('mousemove', BLUE.at.x, BLUE.at.y);
    xdo('mousedown', 1);
    await clickButton(main, 'Start picking');
    await waitState((s) => s.picking && s.hint === `Previewing · ${BLUE.at.x}, ${BLUE.at.y}`, 'the preview with the button held');
    xdo('mouseup', 1);
    xdo('mousemove', ORANGE.at.x, ORANGE.at.y);
    // The picker has seen the release and the move, and is still picking.
    await waitState((s) => s.picking && s.hex === ORANGE.hex && s.hint === `Previewing · ${ORANGE.at.x}, ${ORANGE.at.y}`, 'the preview after the release');
    const state = await press('mousedown', 'mouseup', 1, (s) => !s.picking && s.hint === `Picked · ${ORANGE.at.x}, ${ORANGE.at.y}`, 'the pick');
    assert.equal(state.hex, ORANGE.hex);
    assert.deepEqual(state.chips, [`${ORANGE.hex} · ${ORANGE.rgb}`, `${BLUE.hex} · ${BLUE.rgb}`]);
    await until(() => orangeWindow.count('button') === 1, { what: 'the click to reach the orange window' });
  });

  it('cancels on Escape, which still reaches the window that has the keyboard', async () => {
    // The keyboard goes to the blue window, so the main window's own Escape (closing the tool) stays out of it.
    xdo('windowfocus', '--sync', blueWindow.id);
    await clickButton(main, 'Start picking');
    await waitState((s) => s.picking && s.hex !== null, 'the preview');
    const state = await press('keydown', 'keyup', 'Escape', (s) => !s.picking, 'the cancel');
    assert.equal(state.hex, null);
    assert.equal(state.chips.length, 2);
    assert.deepEqual(await noticesOf(main), ['Picked colors show up here and are saved to the history below.']);
    await until(() => blueWindow.count('key') === 1, { what: 'Escape to reach the blue window' });
    // Idle now: a stop changes nothing.
    assert.deepEqual(await app.invoke('main', 'picker_stop'), { ok: true, value: null });
  });
});
