// The ring page in the real app at 150 %: Ctrl+` shows it at the cursor, an instant tool rewrites
// the clipboard without the history recording it, Escape backs out of a panel and then hides the
// ring, a real XDND drop selects the category under the drop point, and both themes are drawn.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { before, describe, it } from 'node:test';
import { copyText, historyTexts, readClipboard, settleWithCopy } from './lib/clipboard.mjs';
import { carryDrag, release, startDragSource } from './lib/drag.mjs';
import { artifactsDir, sharedApp, until } from './lib/harness.mjs';
import { geometry } from './lib/windows.mjs';
import fs from 'node:fs';

const SCALE = 1.5;
const RING = Math.round(460 * SCALE);
const PANEL = { width: Math.round(680 * SCALE), height: Math.round(540 * SCALE) };
const CURSOR = { x: 960, y: 540 };

/** A point of the ring's drawing (460 x 460, 0 degrees right, clockwise) at radius r and angle a. */
function ringPoint(r, a) {
  const rad = (a * Math.PI) / 180;
  return { x: 230 + r * Math.cos(rad), y: 230 + r * Math.sin(rad) };
}

/** The middle of sector `index` of `count`, from the top clockwise. */
const sectorMiddle = (index, count) => -90 + ((index + 0.5) * 360) / count;

/** The ring window when it is viewable at the given size, or undefined. */
function ringWindowOfSize(app, width, height) {
  return app.windowId('岚舟环形工具栏').find((id) => {
    const g = geometry(app.display, id);
    return g.viewable && g.width === width && g.height === height;
  });
}

/** What the ring page shows, from its own state. */
const pageState = (ring) =>
  ring.evaluate(() => {
    const page = document.querySelector('.zmr-page');
    if (!page) return null;
    return {
      view: page.dataset.view,
      seq: Number(page.dataset.seq),
      category: page.dataset.category,
      leaving: document.documentElement.classList.contains('zmr-leaving'),
      centre: document.querySelector('.zmr-center')?.textContent ?? '',
    };
  });

describe('the ring page in the real app at 150 %', () => {
  let display;
  let app;
  let ring;

  async function ringVisible() {
    const r = await app.invoke('ring', 'ring_status');
    return r.ok && r.value.visible;
  }

  /** Hides the ring when it shows, so the next Ctrl+` opens it. */
  async function hideRing() {
    if (!(await ringVisible())) return;
    await app.invoke('ring', 'ring_hide');
    await until(async () => !(await ringVisible()), { what: 'the ring hidden' });
  }

  /** Ctrl+` at `at`; waits for the page to take the new showing. Answers the ring window's id. */
  async function openRing(at = CURSOR) {
    await hideRing();
    const before = await pageState(ring);
    display.run('xdotool', ['mousemove', String(at.x), String(at.y)]);
    display.run('xdotool', ['key', 'ctrl+grave']);
    await until(
      async () => {
        const state = await pageState(ring);
        return state.seq > before.seq && state.view === 'ring' && !state.leaving;
      },
      { what: 'the ring page reset for the new showing' },
    );
    // Sectors grow in: the pointer finds them where they stand once the entry is over.
    await until(() => ring.evaluate(() => document.getAnimations().every((a) => a.playState !== 'running')), { what: 'the entry animation done' });
    return until(() => ringWindowOfSize(app, RING, RING), { what: 'the ring window at 150 %' });
  }

  /** Moves the page's pointer (CSS pixels) over a point of the drawing, and clicks it when asked. */
  async function pointAt(point, { click = false } = {}) {
    const box = await ring.evaluate(() => {
      const rect = document.querySelector('.zmr-svg').getBoundingClientRect();
      return { left: rect.left, top: rect.top };
    });
    const x = box.left + point.x;
    const y = box.top + point.y;
    if (click) await ring.mouse.click(x, y);
    else await ring.mouse.move(x, y);
  }

  /** Hovers a category (which selects it) and clicks one of its tools. */
  async function clickTool(categoryIndex, toolIndex, toolCount) {
    await pointAt(ringPoint(197, sectorMiddle(categoryIndex, 6)));
    await pointAt(ringPoint(136, sectorMiddle(toolIndex, toolCount)), { click: true });
  }

  sharedApp({
    prepare: ({ display: d }) => {
      d.run('xrdb', ['-merge'], { input: `Xft.dpi: ${96 * SCALE}\n` });
    },
    started: (s) => ({ display, app } = s),
  });

  before(async () => {
    ring = await app.page('ring');
    await ring.waitForSelector('.zmr-page');
    assert.equal(await ring.evaluate(() => window.devicePixelRatio), SCALE);
  });

  it('runs trim on the clipboard, and the history does not record the result', async () => {
    const text = '  first line  \n\n\t second line ';
    copyText(display, text);
    await until(async () => (await historyTexts(app))[0] === text, { what: 'the copy in the history' });

    await openRing();
    await until(async () => (await pageState(ring)).centre.includes('first line second line'), { what: 'the clipboard in the centre' });
    const written = 'clipboard: update got=22 suppress=true enabled=true';
    const seen = app.diagLines(written).length;
    // 文字处理 is the second category; trim the fifth of its five tools
    await clickTool(1, 4, 5);
    await until(() => ring.$('.zmr-msg.ok'), { what: 'the instant result' });
    assert.equal(readClipboard(display), 'first line\nsecond line');
    assert.match(await ring.$eval('.zmr-out', (e) => e.textContent), /^first line\nsecond line$/);

    // a later outside copy is recorded; the ring's own write before it is not
    await settleWithCopy(app, written, seen, 'sentinel after the ring');
    assert.deepEqual(await historyTexts(app), ['sentinel after the ring', text]);
  });

  it('Escape after Ctrl+` backs out of the panel view, then hides the ring', async () => {
    await openRing();
    // 编码工具, the third category: its fourth tool (timestamp) needs a panel
    await clickTool(2, 3, 6);
    await until(async () => (await pageState(ring)).view === 'panel', { what: 'the panel view' });
    await until(() => ringWindowOfSize(app, PANEL.width, PANEL.height), { what: 'the window widened to the panel' });
    assert.match(await ring.$eval('.zmr-panel-name', (e) => e.textContent), /时间戳转换|Timestamp Converter/);
    await until(() => ring.evaluate(() => document.getAnimations().every((a) => a.playState !== 'running')), { what: 'the panel grown in' });
    await ring.screenshot({ path: path.join(artifactsDir, 'ring-page-panel.png') });

    display.run('xdotool', ['key', 'Escape']);
    await until(async () => (await pageState(ring)).view === 'ring', { what: 'the ring view again' });
    await until(() => ringWindowOfSize(app, RING, RING), { what: 'the window back at the ring size' });
    assert.equal(await ringVisible(), true);

    display.run('xdotool', ['key', 'Escape']);
    await until(async () => (await pageState(ring)).leaving, { what: 'the leave animation' });
    await until(async () => !(await ringVisible()), { what: 'the ring hidden' });
    assert.equal(ringWindowOfSize(app, RING, RING), undefined);
  });

  it('selects the category under a real XDND drop at 150 %', async () => {
    const work = path.join(app.dir, 'work');
    fs.mkdirSync(work, { recursive: true });
    const files = ['picture.png', 'second.txt'].map((name) => path.join(work, name));
    for (const file of files) fs.writeFileSync(file, 'x');

    const id = await openRing();
    const origin = geometry(display, id);
    // selected so far: not the category the drop will land on
    await pointAt(ringPoint(197, sectorMiddle(0, 6)));
    await until(async () => (await pageState(ring)).category === '办公辅助', { what: 'the first category selected' });

    // 图片处理, the fourth category: straight down on the outer band
    const svg = await ring.evaluate(() => {
      const rect = document.querySelector('.zmr-svg').getBoundingClientRect();
      return { left: rect.left, top: rect.top };
    });
    const point = ringPoint(197, sectorMiddle(3, 6));
    const target = { x: Math.round(origin.x + (svg.left + point.x) * SCALE), y: Math.round(origin.y + (svg.top + point.y) * SCALE) };
    const source = await startDragSource(display, ['--files', ...files]);
    await carryDrag(display, source, target, () =>
      ring.evaluate(() => document.querySelector('.zmr-seg.outer.drop')?.getAttribute('data-category') === '图片处理'),
    );
    assert.equal(await release(display, source), 'copy');
    await until(
      async () => {
        const state = await pageState(ring);
        return state.view === 'file' && state.category === '图片处理';
      },
      { what: 'file mode in the category under the drop' },
    );
    assert.equal(await ringVisible(), true);
    // the file ring takes the file: the first one, the other one skipped
    await until(() => ring.evaluate(() => document.querySelector('.zmr-center')?.textContent.includes('picture.png')), { what: 'the file ring' });
    await until(() => ring.evaluate(() => document.getAnimations().every((a) => a.playState !== 'running')), { what: 'the file ring grown in' });
    assert.ok(await ring.$('.zmr-sub.warn'), 'the skipped second file is mentioned');
    await ring.screenshot({ path: path.join(artifactsDir, 'ring-page-file.png') });
  });

  it('draws the ring in both themes', async () => {
    const main = await app.page('main');
    for (const theme of ['light', 'dark']) {
      await main.evaluate((value) => localStorage.setItem('tavrin-theme', value), theme);
      await until(() => ring.evaluate((value) => document.documentElement.dataset.theme === value, theme), { what: `the ring in the ${theme} theme` });
      const id = await openRing();
      await pointAt(ringPoint(197, sectorMiddle(1, 6)));
      await pointAt(ringPoint(136, sectorMiddle(4, 5)));
      await until(() => ring.evaluate(() => document.getAnimations().every((a) => a.playState !== 'running')), { what: 'the tools grown in' });
      // Two frames later the settled ring has reached the screen.
      await ring.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      assert.match(await ring.$eval('.zmr-center', (e) => e.textContent), /清理空白|Trim Whitespace/);
      const g = geometry(display, id);
      const full = path.join(artifactsDir, `ring-page-screen-${theme}.png`);
      display.screenshot(full);
      const crop = path.join(artifactsDir, `ring-page-${theme}.png`);
      execFileSync('convert', [full, '-crop', `${g.width}x${g.height}+${g.x}+${g.y}`, '+repage', crop]);
      assert.ok(fs.statSync(crop).size > 0);
    }
  });
});
