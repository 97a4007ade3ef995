// The ball and quick panel pages in the real app, on two monitors with the ball on the second:
// the new-content dot, the menu and the edge tab facing into its own monitor, a press that
// drags and snaps the ball, a click that opens the quick panel beside it, a double click that
// brings the main window back, and a file dropped on the ball that opens the ring for it.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, it } from 'node:test';
import { pressBall } from './lib/ball.mjs';
import { release, startDragSource, waitLine } from './lib/drag.mjs';
import { artifactsDir, sharedApp, until } from './lib/harness.mjs';
import { geometry, holdMonitors } from './lib/windows.mjs';

const A = { x: 0, y: 0, width: 1920, height: 1080 };
const B = { x: 1920, y: 0, width: 1920, height: 1080 };
const MARGIN = 12;
const GAP = 8;
const BALL = 64;
const TAB = { width: 14, height: 52 };

/** A PNG of one region of the screen, a few pixels round it, in the artifacts folder. */
function shoot(display, name, { x, y, width, height }, pad = 12) {
  const whole = path.join(artifactsDir, `${name}-screen.png`);
  display.screenshot(whole);
  const file = path.join(artifactsDir, `${name}.png`);
  execFileSync('convert', [whole, '-crop', `${width + 2 * pad}x${height + 2 * pad}+${x - pad}+${y - pad}`, '+repage', file]);
  fs.rmSync(whole);
  return file;
}

/** Waits until a page's entry animations have played out, so a screenshot shows the settled look. */
function stillPage(page) {
  return until(
    () => page.evaluate(() => document.getAnimations().every((a) => a.playState !== 'running' || a.effect?.getTiming().iterations === Infinity)),
    { what: 'the entry animations to end' },
  );
}

describe('the ball and quick panel pages on the second monitor', () => {
  let display;
  let app;
  let main;
  let ballPage;
  let quickPage;
  let ballId;
  let quickId;

  const xdo = (...args) => display.run('xdotool', args.map(String));
  const ball = () => geometry(display, ballId);
  const quick = () => geometry(display, quickId);
  const storedState = () => JSON.parse(fs.readFileSync(path.join(app.dataDir, 'ui-state.json'), 'utf8'));

  const centre = (g) => ({ x: g.x + Math.floor(g.width / 2), y: g.y + Math.floor(g.height / 2) });

  sharedApp({
    display: { width: 3840, height: 1080 },
    prepare: async ({ display: d, folders }) => {
      d.procs.push(await holdMonitors(d, ['A=1920x1080+0+0*', 'B=1920x1080+1920+0']));
      fs.mkdirSync(folders.dataDir, { recursive: true });
      // Left of the second monitor's middle: the ball stands at that monitor's left edge.
      fs.writeFileSync(path.join(folders.dataDir, 'ui-state.json'), JSON.stringify({ ball_x: B.x + 300, ball_y: 300 }));
      fs.writeFileSync(path.join(folders.dataDir, 'clipboard.json'), JSON.stringify({ items: [{ text: 'copied before', ts: 1 }] }));
    },
    started: (s) => ({ display, app } = s),
  });

  before(async () => {
    main = await app.page('main');
    ballPage = await app.page('ball');
    quickPage = await app.page('quick');
    await main.waitForSelector('.titlebar');
    await main.evaluate(() => window.__TAVRIN__.invoke('window|close'));
    ballId = await until(() => app.windowId('岚舟工具箱').find((id) => geometry(display, id).width === BALL), { what: 'the ball window' });
    quickId = await until(() => app.windowId('岚舟快捷面板')[0], { what: 'the quick panel window' });
    await until(() => ball().viewable, { what: 'the ball to show' });
  });

  it('shows the ball with its new-content dot at the second monitor’s left edge', async () => {
    await until(() => ball().x === B.x + MARGIN && ball().y === 300, { what: 'the ball at the left edge of the second monitor' });
    await ballPage.waitForSelector('.ball .ball-dot');
    assert.equal(await ballPage.$eval('.ball-dot', (el) => el.getAttribute('aria-label')), 'New content');
    await stillPage(ballPage);
    shoot(display, 'ball-pages-ball', ball());
  });

  it('collapses from the ball menu to a tab that points into the second monitor, and a press expands it', async () => {
    const before = ball();
    xdo('mousemove', centre(before).x, centre(before).y, 'mousedown', 3);
    try {
      await until(() => quick().viewable, { what: 'the ball menu' });
    } finally {
      xdo('mouseup', 3);
    }
    await until(() => quickPage.evaluate(() => document.querySelectorAll('.quick-row').length === 3), { what: 'the three menu rows' });
    assert.deepEqual(await quickPage.$$eval('.quick-row', (rows) => rows.map((r) => r.textContent)), ['Open main window', 'Hide the ball', 'Quit Tavrin']);
    await stillPage(quickPage);
    shoot(display, 'ball-pages-menu', quick());

    const row = await quickPage.$$eval('.quick-row', (rows) => {
      const r = rows[1].getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    const panel = quick();
    xdo('mousemove', Math.round(panel.x + row.x), Math.round(panel.y + row.y), 'click', 1);
    await until(() => ball().width === TAB.width && ball().height === TAB.height && ball().x === B.x, { what: 'the tab at the second monitor’s left edge' });
    await until(() => !quick().viewable, { what: 'the menu to close' });
    // Measured from the whole desktop the tab stands right of the middle; from its own monitor, left.
    await ballPage.waitForSelector('.ball-tab.is-left');
    assert.deepEqual(
      await ballPage.evaluate(() => ({ x: window.screenX, left: screen.availLeft, width: screen.availWidth })),
      { x: B.x, left: B.x, width: B.width },
    );
    assert.equal(await ballPage.$eval('.ball-tab polyline', (el) => el.getAttribute('points')), '2,2 8,12 2,22');
    assert.equal(storedState().ball_collapsed, true);
    await stillPage(ballPage);
    shoot(display, 'ball-pages-tab', ball());

    // The tab is all the page shows; a left press on it brings the ball back.
    xdo('mousemove', centre(ball()).x, centre(ball()).y, 'mousedown', 1);
    try {
      await until(() => ball().width === BALL, { what: 'the ball to expand' });
    } finally {
      xdo('mouseup', 1);
    }
    await until(() => ball().x === B.x + MARGIN, { what: 'the ball back at the margin' });
    await ballPage.waitForSelector('.ball');
    assert.equal(storedState().ball_collapsed, false);
  });

  it('follows a press that moves, and snaps the ball to the nearer edge', async () => {
    const start = ball();
    const from = centre(start);
    const to = { x: B.x + 1500, y: 700 };
    const moves = [1, 2, 3, 4].map((step) => async () => {
      const x = Math.round(from.x + ((to.x - from.x) * step) / 4);
      const y = Math.round(from.y + ((to.y - from.y) * step) / 4);
      xdo('mousemove', x, y);
      await until(() => ball().x === start.x + (x - from.x), { what: `the ball following to ${x}` });
    });
    const end = await pressBall(app, ballPage, from, moves);
    assert.match(end, new RegExp(`^begin_drag: end moved=true ticks=\\d+ start=\\(${start.x},${start.y}\\)$`));
    const snapped = { x: B.x + B.width - MARGIN - BALL, y: to.y - (from.y - start.y) };
    await until(() => ball().x === snapped.x && ball().y === snapped.y, { what: `the ball snapped to ${JSON.stringify(snapped)}` });
    await until(() => storedState().ball_x === snapped.x && storedState().ball_y === snapped.y, { what: 'the snapped place stored' });
  });

  it('opens the quick panel beside the ball on a single click, as tall as its content', async () => {
    const at = ball();
    await pressBall(app, ballPage, centre(at));
    await until(() => quick().viewable, { what: 'the quick panel' });
    await quickPage.waitForSelector('.quick-features');
    // The panel asks for its content's height rounded up plus 4, and the backend places it above the ball.
    const content = await quickPage.$eval('.quick-page', (el) => el.getBoundingClientRect().height);
    const height = Math.max(80, Math.ceil(content) + 4);
    await until(() => quick().height === height, { what: `the panel ${height} tall` });
    const panel = quick();
    assert.deepEqual(
      { x: panel.x, bottom: panel.y + panel.height, width: panel.width },
      { x: B.x + B.width - MARGIN - 176, bottom: at.y - GAP, width: 176 },
    );
    assert.deepEqual(await quickPage.$$eval('.quick-chip', (chips) => chips.map((c) => c.textContent)), ['Clipboard history', 'Pause recording']);
    await stillPage(quickPage);
    shoot(display, 'ball-pages-quick', { x: panel.x, y: panel.y, width: panel.width, height: at.y + at.height - panel.y });
  });

  it('brings the main window back on a double click', async () => {
    const at = centre(ball());
    const shows = app.diagLines('click: double -> show main').length;
    // Both clicks at once, as a user makes them: the second must end within the double-click
    // time of the first, which waiting for the program between them could outlast.
    xdo('mousemove', at.x, at.y, 'click', '--repeat', 2, '--delay', 80, 1);
    await app.waitDiag('click: double -> show main', shows, { what: 'the double click' });
    const mainId = await until(() => app.windowId('岚舟工具箱').find((id) => id !== ballId && geometry(display, id).viewable), { what: 'the main window' });
    assert.ok(mainId);
    await until(() => !ball().viewable && !quick().viewable, { what: 'the ball and the panel to hide' });
    await main.evaluate(() => window.__TAVRIN__.invoke('window|close'));
    await until(() => ball().viewable, { what: 'the ball to show again' });
  });

  it('opens the ring for a file dropped on the ball, and only for the first one', async () => {
    const work = path.join(app.dir, 'work');
    fs.mkdirSync(work, { recursive: true });
    const first = path.join(work, 'dropped 文件.txt');
    const second = path.join(work, 'second.txt');
    fs.writeFileSync(first, 'dropped');
    fs.writeFileSync(second, 'not passed on');
    await ballPage.evaluate(() => {
      window.__ballDrags = [];
      return window.__TAVRIN__.listen('shell://drag-drop', (event) => window.__ballDrags.push(event.payload.type)).then(() => true);
    });
    const before = await app.invoke('ball', 'ring_status');
    assert.equal(before.ok, true, JSON.stringify(before));

    const source = await startDragSource(display, ['--files', first, second], { at: [A.x + 40, A.y + 40] });
    const target = centre(ball());
    xdo('mousemove', source.centre.x, source.centre.y);
    xdo('mousedown', 1);
    await waitLine(source, 'dragging');
    // The drag takes the pointer once its loop runs: move until the ball has seen it enter. The ring
    // then opens under the pointer, so the pointer stays still until the drop.
    let step = 0;
    await until(
      async () => {
        step += 1;
        xdo('mousemove', target.x - (step % 2), target.y);
        try {
          return await until(() => ballPage.evaluate(() => window.__ballDrags.includes('drag-enter')), { timeout: 1500, interval: 20 });
        } catch {
          return false;
        }
      },
      { interval: 0, what: 'the drag to enter the ball' },
    );
    const ringId = await until(() => app.windowId('岚舟环形工具栏').find((id) => geometry(display, id).viewable), { what: 'the ring to open for the drag' });
    assert.equal(await release(display, source), 'copy');

    const status = await until(
      async () => {
        const answer = await app.invoke('ball', 'ring_status');
        return answer.value.file_seq === before.value.file_seq + 1 ? answer.value : null;
      },
      { what: 'the ring to take the file' },
    );
    assert.equal(status.file_path, first);
    assert.equal(status.visible, true);
    assert.ok(geometry(display, ringId).viewable);
    assert.deepEqual(await ballPage.evaluate(() => [window.__ballDrags[0], window.__ballDrags.at(-1)]), ['drag-enter', 'drag-drop']);
    assert.equal(await ballPage.$eval('.ball', (el) => el.classList.contains('is-drop')), false);
  });
});
