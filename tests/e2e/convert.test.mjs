// The file conversion panel in the real app: a file dragged onto the main window is converted by
// the stand-in service and the result lands beside it.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { standInBase, standInPort } from '../standin-service/address.mjs';
import { convertedBytes, startStandIn } from '../standin-service/server.mjs';
import { carryDrag, release, startDragSource } from './lib/drag.mjs';
import { artifactsDir, sharedApp, until } from './lib/harness.mjs';

function windowOrigin(display, id) {
  const out = display.run('xwininfo', ['-id', id]);
  const value = (label) => Number(out.match(new RegExp(`${label}:\\s+(-?\\d+)`))[1]);
  return { x: value('Absolute upper-left X'), y: value('Absolute upper-left Y') };
}

/** Clicks the button of the tool panel whose text is `label` once it is there and enabled. */
function pressButton(page, label) {
  return until(
    () =>
      page.evaluate((wanted) => {
        const found = Array.from(document.querySelectorAll('.tool-stage button')).find((b) => b.textContent.trim() === wanted);
        if (!found || found.disabled) return false;
        found.click();
        return true;
      }, label),
    { what: `the button ${label}` },
  );
}

describe('converting a dropped file', () => {
  let standIn;
  let display;
  let app;
  let main;
  let mainId;

  before(async () => {
    standIn = await startStandIn({ port: standInPort });
    assert.equal(standIn.base, standInBase);
  });
  after(async () => {
    await standIn?.close();
  });
  sharedApp({ started: (s) => ({ display, app } = s) });

  before(async () => {
    main = await app.page('main');
    await main.waitForSelector('.titlebar');
    mainId = await until(
      () => app.windowId('岚舟工具箱').find((id) => /Width: 1280\n/.test(display.run('xwininfo', ['-id', id]))),
      { what: 'the main window' },
    );
  });

  it('converts a file dropped on the open panel and saves the result beside it', async () => {
    const work = path.join(app.dir, 'work');
    fs.mkdirSync(work);
    const file = path.join(work, '季度 report.txt');
    const content = Buffer.from('quarterly figures 岚舟\n');
    fs.writeFileSync(file, content);
    fs.writeFileSync(path.join(work, '季度 report.pdf'), 'an older result');

    await main.goto('app://localhost/index.html?tool=convert&lang=en');
    await main.waitForSelector('.tool-stage .convert-drop');
    await standIn.waitForRequests('GET /formats');
    await main.evaluate(() => {
      window.__drops = [];
      return window.__TAVRIN__.listen('shell://drag-drop', (event) => window.__drops.push(event.payload)).then(() => true);
    });

    const origin = windowOrigin(display, mainId);
    const source = await startDragSource(display, ['--files', file]);
    await carryDrag(display, source, { x: origin.x + 600, y: origin.y + 300 }, () =>
      main.evaluate(() => window.__drops.some((event) => event.type === 'drag-over')),
    );
    assert.equal(await release(display, source), 'copy');
    await until(
      () => main.$eval('.tool-stage .convert-drop', (el) => el.textContent === '季度 report.txt (25 B)'),
      { what: 'the dropped file in the panel' },
    );

    await pressButton(main, 'PDF');
    await pressButton(main, 'Convert');
    const saved = path.join(work, '季度 report (1).pdf');
    await main.waitForSelector('.tool-stage .notice.is-quiet');
    assert.equal(await main.$eval('.tool-stage .notice.is-quiet .convert-path', (el) => el.textContent), `Saved to: ${saved}`);
    assert.deepEqual(fs.readFileSync(saved), convertedBytes('pdf', content));
    assert.equal(fs.readFileSync(path.join(work, '季度 report.pdf'), 'utf8'), 'an older result');

    const [job] = standIn.jobs.values();
    assert.equal(job.name, '季度 report.txt');
    assert.equal(job.target, 'pdf');
    const recent = JSON.parse(await main.evaluate(() => localStorage.getItem('tavrin-convert-recent')));
    assert.deepEqual(recent.map(({ name, target, out }) => ({ name, target, out })), [{ name: '季度 report.txt', target: 'pdf', out: saved }]);
    await main.screenshot({ path: path.join(artifactsDir, 'convert-dropped-file.png') });
  });
});
