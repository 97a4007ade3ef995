// Every label of the ring (its icon and its text) lies inside its own sector: in Chinese and in
// English, at 100 % and 150 %, in the tool ring for every category and in the file mode for a
// text file and an image, every category and all operations at once. Each label's boxes are
// measured in the real page and their four corners checked against the sector's radii and angles.
// Screenshots of both themes are left in the artifacts.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, it } from 'node:test';
import { artifactsDir, sharedApp, until } from './lib/harness.mjs';
import { geometry } from './lib/windows.mjs';

const CURSOR = { x: 960, y: 540 };
const CATEGORIES = ['办公辅助', '文字处理', '编码工具', '图片处理', '文件处理', '效率生活'];

/** A point of the ring's drawing (460 x 460, 0 degrees right, clockwise) at radius r and angle a. */
function ringPoint(r, a) {
  const rad = (a * Math.PI) / 180;
  return { x: 230 + r * Math.cos(rad), y: 230 + r * Math.sin(rad) };
}

const sectorMiddle = (index, count) => -90 + ((index + 0.5) * 360) / count;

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

/**
 * Measures every label of both rings against its sector, in the drawing's coordinates. Answers
 * the sector counts, the label texts and every corner found outside its sector, every text
 * running out of its own box, and every label not shown.
 */
const measureLabels = (ring) =>
  ring.evaluate(() => {
    const bands = { outer: { r0: 172, r1: 222 }, inner: { r0: 108, r1: 164 } };
    const gap = 1.6;
    const svg = document.querySelector('.zmr-svg').getBoundingClientRect();
    const scale = 460 / svg.width;
    const faults = [];
    const result = { faults, counts: {}, texts: {} };
    for (const [name, band] of Object.entries(bands)) {
      const count = document.querySelectorAll(`.zmr-seg.${name}`).length;
      const labels = Array.from(document.querySelectorAll(`.zmr-label.${name}`));
      result.counts[name] = { sectors: count, labels: labels.length };
      result.texts[name] = labels.map((label) => label.textContent);
      labels.forEach((label, i) => {
        const a0 = -90 + (i * 360) / count + gap / 2;
        const a1 = -90 + ((i + 1) * 360) / count - gap / 2;
        const what = `${name} label ${i} "${label.textContent}"`;
        if (getComputedStyle(label).visibility !== 'visible') faults.push(`${what} is not shown`);
        const text = label.querySelector('span');
        const parts = { icon: label.querySelector('svg'), text };
        for (const [part, element] of Object.entries(parts)) {
          const box = element?.getBoundingClientRect();
          if (!box || box.width === 0 || box.height === 0) {
            faults.push(`${what}: no ${part}`);
            continue;
          }
          for (const [x, y] of [
            [box.left, box.top],
            [box.right, box.top],
            [box.right, box.bottom],
            [box.left, box.bottom],
          ]) {
            const px = (x - svg.left) * scale - 230;
            const py = (y - svg.top) * scale - 230;
            const r = Math.hypot(px, py);
            const turn = ((((Math.atan2(py, px) * 180) / Math.PI - a0) % 360) + 360) % 360;
            // a hair of rounding: boxes come back in fractions of a device pixel
            if (r < band.r0 - 0.01 || r > band.r1 + 0.01 || turn > a1 - a0 + 0.01) {
              faults.push(`${what}: ${part} corner (${(px + 230).toFixed(1)}, ${(py + 230).toFixed(1)}) at radius ${r.toFixed(1)}, ${(turn + a0).toFixed(1)}° is outside ${band.r0}-${band.r1}, ${a0.toFixed(1)}°..${a1.toFixed(1)}°`);
            }
          }
        }
        // A text that is not cut short must not run out of its box.
        if (text && getComputedStyle(text).overflow === 'visible' && (text.scrollWidth > text.clientWidth + 1 || text.scrollHeight > text.clientHeight + 1)) {
          faults.push(`${what}: text runs out of its box (${text.scrollWidth} x ${text.scrollHeight} in ${text.clientWidth} x ${text.clientHeight})`);
        }
      });
    }
    return result;
  });

const settled = (ring) =>
  ring.evaluate(() => document.getAnimations().every((a) => a.playState !== 'running') && Array.from(document.querySelectorAll('.zmr-label')).every((l) => getComputedStyle(l).visibility === 'visible'));

for (const scale of [1, 1.5]) {
  describe(`the ring's labels at ${scale * 100} %`, () => {
    const RING = Math.round(460 * scale);
    let display;
    let app;
    let ring;
    let main;
    let work;

    async function ringVisible() {
      const r = await app.invoke('ring', 'ring_status');
      return r.ok && r.value.visible;
    }

    async function hideRing() {
      if (!(await ringVisible())) return;
      await app.invoke('ring', 'ring_hide');
      await until(async () => !(await ringVisible()), { what: 'the ring hidden' });
    }

    /** The ring window when it is viewable at the ring's size. */
    function ringWindow() {
      return app.windowId('岚舟环形工具栏').find((id) => {
        const g = geometry(display, id);
        return g.viewable && g.width === RING && g.height === RING;
      });
    }

    /** Shows the ring with `show` and waits for the page to take the new showing in `view`. */
    async function showRing(show, view) {
      await hideRing();
      const before = await pageState(ring);
      display.run('xdotool', ['mousemove', String(CURSOR.x), String(CURSOR.y)]);
      await show();
      await until(
        async () => {
          const state = await pageState(ring);
          return state.seq > before.seq && state.view === view && !state.leaving;
        },
        { what: `the ring page showing the ${view} view` },
      );
      return until(() => ringWindow(), { what: 'the ring window' });
    }

    /** Moves the page's pointer over a point of the drawing. */
    async function pointAt(point) {
      // The ring's drawing may come a moment after its window shows.
      const box = await until(
        () =>
          ring.evaluate(() => {
            const rect = document.querySelector('.zmr-svg')?.getBoundingClientRect();
            return rect ? { left: rect.left, top: rect.top } : null;
          }),
        { what: "the ring's drawing" },
      );
      await ring.mouse.move(box.left + point.x, box.top + point.y);
    }

    /** Hovers category `index`, which selects it, and waits for its inner ring to be set. */
    async function selectCategory(index) {
      await pointAt(ringPoint(197, sectorMiddle(index, CATEGORIES.length)));
      await until(async () => (await pageState(ring)).category === CATEGORIES[index], { what: `category ${CATEGORIES[index]}` });
      await until(() => settled(ring), { what: 'the labels set' });
    }

    async function expectLabelsInside(where) {
      const measured = await measureLabels(ring);
      assert.deepEqual(measured.faults, [], `${where}: ${JSON.stringify(measured.texts)}`);
      assert.equal(measured.counts.outer.labels, CATEGORIES.length, where);
      assert.equal(measured.counts.outer.sectors, CATEGORIES.length, where);
      assert.equal(measured.counts.inner.labels, measured.counts.inner.sectors, where);
      return measured;
    }

    async function setLang(lang) {
      await main.evaluate((value) => localStorage.setItem('tavrin-lang', value), lang);
      await until(() => ring.evaluate((value) => document.documentElement.lang === (value === 'en' ? 'en' : 'zh-CN'), lang), { what: `the ring in ${lang}` });
    }

    /** Screenshots of the ring window as it stands, in both themes. */
    async function screenshots(id, name) {
      for (const theme of ['light', 'dark']) {
        await main.evaluate((value) => localStorage.setItem('tavrin-theme', value), theme);
        await until(() => ring.evaluate((value) => document.documentElement.dataset.theme === value, theme), { what: `the ${theme} theme` });
        // The colours change over a short transition; two frames after it they are on the screen.
        await until(() => settled(ring), { what: `the ${theme} colours` });
        await ring.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        const g = geometry(display, id);
        const full = path.join(artifactsDir, `${name}-${theme}-screen.png`);
        display.screenshot(full);
        execFileSync('convert', [full, '-crop', `${g.width}x${g.height}+${g.x}+${g.y}`, '+repage', path.join(artifactsDir, `${name}-${theme}.png`)]);
        fs.rmSync(full);
      }
    }

    sharedApp({
      prepare: ({ display: d }) => {
        if (scale !== 1) d.run('xrdb', ['-merge'], { input: `Xft.dpi: ${96 * scale}\n` });
      },
      started: (s) => ({ display, app } = s),
    });

    before(async () => {
      ring = await app.page('ring');
      main = await app.page('main');
      await ring.waitForSelector('.zmr-page');
      assert.equal(await ring.evaluate(() => window.devicePixelRatio), scale);
      work = path.join(app.dir, 'work');
      fs.mkdirSync(work);
      fs.writeFileSync(path.join(work, 'notes.txt'), 'a line of text\n');
      execFileSync('convert', ['-size', '40x30', 'xc:teal', path.join(work, 'picture.png')]);
    });

    for (const lang of ['zh', 'en']) {
      it(`keeps every label of the tool ring inside its sector in ${lang}`, async () => {
        await setLang(lang);
        const id = await showRing(async () => display.run('xdotool', ['key', 'ctrl+grave']), 'ring');
        for (let index = 0; index < CATEGORIES.length; index += 1) {
          await selectCategory(index);
          await expectLabelsInside(`${lang}, tool ring, ${CATEGORIES[index]}`);
        }
        // the category with the most tools
        await selectCategory(2);
        await screenshots(id, `ring-labels-${scale * 100}-${lang}-ring`);
      });

      it(`keeps every label of the file mode inside its sector in ${lang}`, async () => {
        await setLang(lang);
        // each file with a category that has operations for it
        for (const [file, home] of [
          ['notes.txt', 1],
          ['picture.png', 3],
        ]) {
          const full = path.join(work, file);
          const id = await showRing(async () => {
            const opened = await app.invoke('ring', 'ring_open_convert', { path: full });
            assert.equal(opened.ok, true, opened.error);
          }, 'file');
          await selectCategory(home);
          await until(async () => (await pageState(ring)).centre.includes(file), { what: `the file ring holding ${file}` });
          let withNone = -1;
          for (let index = 0; index < CATEGORIES.length; index += 1) {
            await selectCategory(index);
            const measured = await expectLabelsInside(`${lang}, file mode, ${file}, ${CATEGORIES[index]}`);
            if (measured.counts.inner.sectors === 0) withNone = index;
          }
          if (file === 'notes.txt') {
            await selectCategory(home);
            await screenshots(id, `ring-labels-${scale * 100}-${lang}-file`);
          }
          // A category without operations offers them all at once.
          assert.notEqual(withNone, -1, `${file} has a category without operations`);
          await selectCategory(withNone);
          await ring.evaluate(() => document.querySelector('.zmr-center button').click());
          await until(() => ring.evaluate(() => document.querySelectorAll('.zmr-seg.inner').length > 0), { what: 'all operations' });
          await until(() => settled(ring), { what: 'the labels set' });
          const all = await expectLabelsInside(`${lang}, file mode, ${file}, all operations`);
          assert.ok(all.counts.inner.sectors >= 4, `${file}: ${all.counts.inner.sectors} operations`);
        }
      });
    }
  });
}
