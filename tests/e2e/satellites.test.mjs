// The floating ball in the real app at 150 % on two monitors: its stored place survives a
// restart, a place on a monitor that has gone lands on the nearest one, a press on it drags and
// snaps it, and it stays off the taskbar and pager.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, afterEach, before, describe, it } from 'node:test';
import { pressBall } from './lib/ball.mjs';
import { App, Display, until } from './lib/harness.mjs';
import { geometry, holdMonitors } from './lib/windows.mjs';
import { stopProcess } from './lib/processes.mjs';

const SCALE = 1.5;
const BALL = 96; // 64 logical pixels at 150 %
const MARGIN = 18; // round(12 * 1.5)
const A = { x: 0, y: 0, width: 1920, height: 1080 };
const B = { x: 1920, y: 0, width: 1920, height: 1080 };

function ballWindowId(app) {
  return until(() => app.windowId('岚舟工具箱').find((id) => geometry(app.display, id).width === BALL), {
    what: 'the ball window',
  });
}

function writeBallPlace(folders, x, y) {
  fs.mkdirSync(folders.dataDir, { recursive: true });
  const state = { ball_x: x, ball_y: y, clipboard_enabled: true, ball_collapsed: false };
  fs.writeFileSync(path.join(folders.dataDir, 'ui-state.json'), JSON.stringify(state));
}

function storedPlace(app) {
  const state = JSON.parse(fs.readFileSync(path.join(app.dataDir, 'ui-state.json'), 'utf8'));
  return { x: state.ball_x, y: state.ball_y };
}

/**
 * Starts the app and puts the main window away, which shows the ball; answers the app and the
 * ball's id. An app that gets no further is stopped here: its caller never holds it.
 */
async function launchWithBall(display, folders) {
  const app = await App.launch(display, { folders });
  try {
    const main = await app.page('main');
    await main.evaluate(() => window.__TAVRIN__.invoke('window|close'));
    const id = await ballWindowId(app);
    await until(() => geometry(display, id).viewable, { what: 'the ball to show' });
    return { app, id };
  } catch (error) {
    await app.stop();
    throw error;
  }
}

describe('the floating ball at 150 % on two monitors', () => {
  let display;
  let monitors;
  let folders;
  let app;

  before(async () => {
    display = await Display.start({ width: 3840, height: 1080 });
    display.run('xrdb', ['-merge'], { input: `Xft.dpi: ${96 * SCALE}\n` });
    monitors = await holdMonitors(display, ['A=1920x1080+0+0*', 'B=1920x1080+1920+0']);
    folders = await App.prepare();
  });

  // Each case starts its own app; one that fails must not leave it running into the next,
  // where a second start would only hand over to it.
  afterEach(async () => {
    await app?.stop();
    app = null;
  });

  after(async () => {
    await app?.stop();
    if (monitors) await stopProcess(monitors);
    await display?.stop();
    if (folders) fs.rmSync(folders.dir, { recursive: true, force: true });
  });

  it('keeps a ball stored on the second monitor there after a restart, off the taskbar', async () => {
    // Left of the second monitor's middle: its left edge.
    writeBallPlace(folders, B.x + 500, 300);
    const expected = { x: B.x + MARGIN, y: 300 };
    let id;
    ({ app, id } = await launchWithBall(display, folders));
    await until(() => geometry(display, id).x === expected.x && geometry(display, id).y === expected.y, {
      what: `the ball at ${JSON.stringify(expected)}`,
    });
    assert.deepEqual(storedPlace(app), expected);
    const states = display.run('xprop', ['-id', id, '_NET_WM_STATE']);
    assert.match(states, /_NET_WM_STATE_SKIP_TASKBAR/);
    assert.match(states, /_NET_WM_STATE_SKIP_PAGER/);

    await app.stop();
    ({ app, id } = await launchWithBall(display, folders));
    await until(() => geometry(display, id).x === expected.x && geometry(display, id).y === expected.y, {
      what: `the ball still at ${JSON.stringify(expected)}`,
    });
    assert.deepEqual(storedPlace(app), expected);
  });

  it('drags and snaps the real ball on a press that its page hands to begin_drag', async () => {
    let id;
    ({ app, id } = await launchWithBall(display, folders));
    const ball = await app.page('ball');
    const start = geometry(display, id);
    const cx = start.x + BALL / 2;
    const cy = start.y + BALL / 2;
    // Over to the right half of the second monitor, lower down, in steps the press thread sees.
    const to = { x: B.x + 1500, y: 700 };
    const moves = [1, 2, 3, 4].map((step) => async () => {
      const x = Math.round(cx + ((to.x - cx) * step) / 4);
      const y = Math.round(cy + ((to.y - cy) * step) / 4);
      display.run('xdotool', ['mousemove', String(x), String(y)]);
      await until(() => geometry(display, id).x === x - (cx - start.x), { what: `the ball following to ${x}` });
    });
    const end = await pressBall(app, ball, { x: cx, y: cy }, moves);
    assert.match(end, new RegExp(`^begin_drag: end moved=true ticks=\\d+ start=\\(${start.x},${start.y}\\)$`));
    const snapped = { x: B.x + B.width - MARGIN - BALL, y: to.y - BALL / 2 };
    await until(() => geometry(display, id).x === snapped.x && geometry(display, id).y === snapped.y, {
      what: `the ball snapped to ${JSON.stringify(snapped)}`,
    });
    await until(() => storedPlace(app).x === snapped.x && storedPlace(app).y === snapped.y, {
      what: 'the snapped place stored',
    });
  });

  it('lands a ball stored on a monitor that has gone on the nearest one', async () => {
    writeBallPlace(folders, B.x + 500, 300);
    await stopProcess(monitors);
    monitors = await holdMonitors(display, ['A=1920x1080+0+0*']);
    // The centre (2468, 348) is nearest to the first monitor, right of its middle.
    const expected = { x: A.x + A.width - MARGIN - BALL, y: 300 };
    let id;
    ({ app, id } = await launchWithBall(display, folders));
    await until(() => geometry(display, id).x === expected.x && geometry(display, id).y === expected.y, {
      what: `the ball at ${JSON.stringify(expected)}`,
    });
    await until(() => storedPlace(app).x === expected.x, { what: 'the new place stored' });
  });
});
