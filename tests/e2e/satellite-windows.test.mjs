// The windows at 150 % on two monitors, as the window manager sees them: each title alone, the
// satellites' odd sizes to the pixel at every mapping, a quick panel that has the keyboard as
// soon as it opens, and a ball and panel that move onto the remaining monitor when theirs goes.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, it } from 'node:test';
import { pressBall } from './lib/ball.mjs';
import { sharedApp, until } from './lib/harness.mjs';
import { geometry, holdMonitors } from './lib/windows.mjs';

const SCALE = 1.5;
const BALL = 96; // 64 logical pixels
const TAB = { width: 21, height: 78 }; // 14 x 52 logical pixels
const PANEL_WIDTH = 264; // 176 logical pixels
const MARGIN = 18; // round(12 x 1.5), the ball's
const PANEL_MARGIN = 18; // trunc(12 x 1.5), the panel's
const A = { x: 0, y: 0, width: 1920, height: 1080 };
const B = { x: 1920, y: 0, width: 1920, height: 1080 };

const within = (inner, outer) =>
  inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width && inner.y + inner.height <= outer.y + outer.height;

describe('the windows at 150 % on two monitors', () => {
  let display;
  let app;
  let main;
  let ballPage;
  let quickPage;

  const xdo = (...args) => display.run('xdotool', args.map(String));
  // The shown window of the main window's title that is no wider than the ball (main is hidden).
  const ballId = () =>
    until(() => app.windowId('岚舟工具箱').find((id) => geometry(display, id).viewable && geometry(display, id).width <= BALL), { what: 'the shown ball' });
  const quickId = () => until(() => app.windowId('岚舟快捷面板')[0], { what: 'the quick panel window' });
  const storedState = () => JSON.parse(fs.readFileSync(path.join(app.dataDir, 'ui-state.json'), 'utf8'));
  const activeWindow = () => Number.parseInt(display.run('xprop', ['-root', '_NET_ACTIVE_WINDOW']).match(/# (0x[0-9a-f]+)/)?.[1] ?? '0', 16);
  const sizeHints = (id) => display.run('xprop', ['-id', id, 'WM_NORMAL_HINTS']);

  /** Waits until the window with id `id` has exactly this size while it is shown. */
  function shownAt(id, size, what) {
    return until(
      () => {
        const g = geometry(display, id);
        return g.viewable && g.width === size.width && g.height === size.height;
      },
      { what: `${what} ${size.width} x ${size.height} (last ${JSON.stringify(geometry(display, id))})` },
    );
  }

  /** Hides the panel, expands the ball and puts the main window away: answers the shown ball's id. */
  async function showBall() {
    assert.equal((await app.invoke('quick', 'hide_quick_panel')).ok, true);
    assert.equal((await app.invoke('ball', 'expand_ball')).ok, true);
    await main.evaluate(() => window.__TAVRIN__.invoke('window|close'));
    const id = await ballId();
    await shownAt(id, { width: BALL, height: BALL }, 'the ball');
    return id;
  }

  sharedApp({
    display: { width: 3840, height: 1080 },
    prepare: async ({ display: d, folders }) => {
      d.run('xrdb', ['-merge'], { input: `Xft.dpi: ${96 * SCALE}\n` });
      d.procs.push(await holdMonitors(d, ['A=1920x1080+0+0*', 'B=1920x1080+1920+0']));
      fs.mkdirSync(folders.dataDir, { recursive: true });
      // Left of the second monitor's middle: the ball stands at that monitor's left edge.
      fs.writeFileSync(path.join(folders.dataDir, 'ui-state.json'), JSON.stringify({ ball_x: B.x + 300, ball_y: 300 }));
    },
    started: (s) => ({ display, app } = s),
  });

  before(async () => {
    main = await app.page('main');
    ballPage = await app.page('ball');
    quickPage = await app.page('quick');
    await main.waitForSelector('.titlebar');
  });

  it('names each window by its own title alone', async () => {
    // The main window and the ball share their title.
    for (const [title, count] of [
      ['岚舟工具箱', 2],
      ['岚舟快捷面板', 1],
      ['岚舟环形工具栏', 1],
    ]) {
      const ids = await until(() => app.windowId(title).length === count && app.windowId(title), { what: `the windows titled ${title}` });
      for (const id of ids) {
        const name = display.run('xprop', ['-id', id, '_NET_WM_NAME']).trim();
        assert.equal(name, `_NET_WM_NAME(UTF8_STRING) = "${title}"`);
      }
    }
  });

  it('gives the edge tab and the quick panel their odd sizes to the pixel, at every mapping', async () => {
    let ball = await showBall();
    assert.equal((await app.invoke('ball', 'collapse_ball')).ok, true);
    await shownAt(ball, TAB, 'the edge tab');
    assert.doesNotMatch(sizeHints(ball), /resize increment: (?!1 by 1)/);

    // Shown again while collapsed: a fresh mapping, the same size.
    assert.equal((await app.invoke('ball', 'show_main')).ok, true);
    await until(() => !geometry(display, ball).viewable, { what: 'the tab to hide' });
    await main.evaluate(() => window.__TAVRIN__.invoke('window|close'));
    ball = await ballId();
    await shownAt(ball, TAB, 'the edge tab shown again');
    assert.doesNotMatch(sizeHints(ball), /resize increment: (?!1 by 1)/);

    assert.equal((await app.invoke('ball', 'expand_ball')).ok, true);
    await shownAt(ball, { width: BALL, height: BALL }, 'the ball expanded');

    const quick = await quickId();
    assert.equal((await app.invoke('ball', 'show_ball_menu')).ok, true);
    await until(() => geometry(display, quick).viewable, { what: 'the ball menu' });
    await until(() => quickPage.evaluate(() => document.querySelectorAll('.quick-row').length === 3), { what: 'the menu rows' });
    // Once the page has fitted the panel to its rows, an odd height of its own. On a slow machine
    // the page's own fit can land after it: the height is asked for again until it holds.
    await until(
      async () => {
        const g = geometry(display, quick);
        if (g.viewable && g.width === PANEL_WIDTH && g.height === 153) return true;
        assert.equal((await app.invoke('quick', 'resize_quick_panel', { height: 102 })).ok, true);
        return false;
      },
      { what: `the quick panel ${PANEL_WIDTH} x 153 (last ${JSON.stringify(geometry(display, quick))})` },
    );
    assert.doesNotMatch(sizeHints(quick), /resize increment: (?!1 by 1)/);
    assert.equal((await app.invoke('quick', 'hide_quick_panel')).ok, true);
    await until(() => !geometry(display, quick).viewable, { what: 'the panel to hide' });
  });

  it('gives a quick panel opened by a click on the ball the keyboard, so Escape closes it', async () => {
    const ball = await showBall();
    const quick = await quickId();
    const at = geometry(display, ball);
    await pressBall(app, ballPage, { x: at.x + BALL / 2, y: at.y + BALL / 2 });
    await until(() => geometry(display, quick).viewable, { what: 'the quick panel' });
    await until(() => activeWindow() === Number(quick), { what: 'the quick panel to have the focus' });
    await until(() => quickPage.evaluate(() => document.hasFocus()), { what: 'the focus in the quick page' });
    xdo('key', 'Escape');
    await until(() => !geometry(display, quick).viewable, { what: 'Escape to close the panel' });
  });

  it('moves the ball and the shown panel onto the primary monitor when theirs is removed, and keeps the place', async () => {
    const ball = await showBall();
    const quick = await quickId();
    // Left of the second monitor's middle: snapped to its left edge.
    assert.equal((await app.invoke('ball', 'save_ball_pos', { x: B.x + 300, y: 300 })).ok, true);
    await until(() => geometry(display, ball).x === B.x + MARGIN && geometry(display, ball).y === 300, { what: 'the ball at the second monitor’s left edge' });
    assert.equal((await app.invoke('ball', 'show_ball_menu')).ok, true);
    await until(() => geometry(display, quick).viewable && within(geometry(display, quick), B), { what: 'the ball menu on the second monitor' });

    display.run('xrandr', ['--delmonitor', 'B']);
    // The ball's centre is on no monitor now: the primary takes it, at its nearer (right) edge.
    const expected = { x: A.x + A.width - MARGIN - BALL, y: 300 };
    await until(() => geometry(display, ball).x === expected.x && geometry(display, ball).y === expected.y, {
      what: `the ball at ${JSON.stringify(expected)} (last ${JSON.stringify(geometry(display, ball))})`,
    });
    await until(() => storedState().ball_x === expected.x && storedState().ball_y === expected.y, { what: 'the new place stored' });
    await until(
      () => {
        const panel = geometry(display, quick);
        return panel.viewable && panel.x === A.x + A.width - PANEL_MARGIN - PANEL_WIDTH && within(panel, A);
      },
      { what: `the panel beside the ball on the primary monitor (last ${JSON.stringify(geometry(display, quick))})` },
    );
  });
});
