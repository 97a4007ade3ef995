// Drag-and-drop in the real app with real XDND drags: a file dropped on the main window is
// handed to that window's page as shell://drag-drop and navigates nothing; text drags still
// reach the page itself.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, it } from 'node:test';
import { carryDrag, release, startDragSource } from './lib/drag.mjs';
import { artifactsDir, sharedApp, until } from './lib/harness.mjs';

function windowOrigin(display, id) {
  const out = display.run('xwininfo', ['-id', id]);
  const value = (label) => Number(out.match(new RegExp(`${label}:\\s+(-?\\d+)`))[1]);
  return { x: value('Absolute upper-left X'), y: value('Absolute upper-left Y') };
}

/** Records, in a page, what it hears of drags: the shell's events and the engine's own drop events. */
function watchDrags(page) {
  return page.evaluate(() => {
    window.__drags = { shell: [], dom: [] };
    for (const type of ['dragenter', 'drop']) {
      window.addEventListener(type, (event) => window.__drags.dom.push(type + ':' + Array.from(event.dataTransfer?.types ?? []).join(',')), true);
    }
    return window.__TAVRIN__.listen('shell://drag-drop', (event) => window.__drags.shell.push(event.payload)).then(() => true);
  });
}

const heard = (page) => page.evaluate(() => window.__drags);

describe('drag and drop in the real app', () => {
  let display;
  let app;
  let main;
  let mainId;
  let work;
  const satellites = {};

  sharedApp({ started: (s) => ({ display, app } = s) });

  before(async () => {
    main = await app.page('main');
    await main.waitForSelector('.titlebar');
    mainId = await until(
      () => app.windowId('岚舟工具箱').find((id) => /Width: 1280\n/.test(display.run('xwininfo', ['-id', id]))),
      { what: 'the main window' },
    );
    for (const label of ['ball', 'quick', 'ring']) satellites[label] = await app.page(label);
    work = path.join(app.dir, 'work');
    fs.mkdirSync(work);
  });

  it('hands a file dropped on the main window to its page only, and the page stays where it is', async () => {
    const file = path.join(work, 'dropped notes 1.txt');
    const other = path.join(work, '拖放.png');
    fs.writeFileSync(file, 'notes');
    fs.writeFileSync(other, '');
    const address = main.url();
    await watchDrags(main);
    for (const page of Object.values(satellites)) await watchDrags(page);

    const origin = windowOrigin(display, mainId);
    const target = { x: origin.x + 700, y: origin.y + 400 };
    const source = await startDragSource(display, ['--files', file, other]);
    const at = (point) => ({ x: point.x - origin.x, y: point.y - origin.y });
    await carryDrag(display, source, target, async (point) =>
      (await heard(main)).shell.some((e) => e.type === 'drag-over' && e.position.x === at(point).x && e.position.y === at(point).y),
    );
    const result = await release(display, source);
    await until(async () => (await heard(main)).shell.some((e) => e.type === 'drag-drop'), { what: 'the drop event' });

    assert.equal(result, 'copy');
    const { shell, dom } = await heard(main);
    assert.deepEqual(shell[0], { type: 'drag-enter', paths: [file, other], position: shell[0].position });
    assert.ok(shell.slice(1, -1).every((e) => e.type === 'drag-over' && e.paths === undefined), JSON.stringify(shell));
    assert.deepEqual(shell.at(-1), { type: 'drag-drop', paths: [file, other], position: at(target) });
    assert.deepEqual(dom, [], 'the engine saw the file drag');
    for (const [label, page] of Object.entries(satellites)) assert.deepEqual((await heard(page)).shell, [], `${label} heard the drop`);
    assert.equal(main.url(), address);
    assert.equal(await main.evaluate(() => document.querySelector('.titlebar') !== null), true);
  });

  it('reads a QR code from an image dropped on the open QR panel', async () => {
    const content = 'dropped 岚舟 code';
    const file = path.join(work, 'dropped code.png');
    execFileSync('qrencode', ['-8', '-l', 'M', '-s', '6', '-m', '4', '-o', file], { input: content });
    await main.goto('app://localhost/index.html?tool=qrcode&lang=en');
    await main.waitForSelector('.tool-stage textarea');
    await watchDrags(main);

    const origin = windowOrigin(display, mainId);
    const source = await startDragSource(display, ['--files', file]);
    await carryDrag(display, source, { x: origin.x + 600, y: origin.y + 300 }, async () =>
      (await heard(main)).shell.some((e) => e.type === 'drag-over'),
    );
    assert.equal(await release(display, source), 'copy');
    await main.waitForSelector('.qr-result-text');
    assert.equal(await main.$eval('.qr-result-text', (el) => el.textContent), content);
    await main.screenshot({ path: path.join(artifactsDir, 'drag-drop-qrcode.png') });
  });

  it('extracts an archive dropped on the open unzip panel beside itself', async () => {
    const archive = path.join(work, 'dropped 归档.zip');
    execFileSync('python3', ['-c', 'import sys, zipfile\nwith zipfile.ZipFile(sys.argv[1], "w") as z: z.writestr("notes/说明.txt", "dropped")', archive]);
    await main.goto('app://localhost/index.html?tool=unzip&lang=en');
    await main.waitForSelector('.tool-stage .drop-zone');
    await watchDrags(main);

    const origin = windowOrigin(display, mainId);
    const source = await startDragSource(display, ['--files', archive]);
    await carryDrag(display, source, { x: origin.x + 600, y: origin.y + 300 }, async () =>
      (await heard(main)).shell.some((e) => e.type === 'drag-over'),
    );
    assert.equal(await release(display, source), 'copy');
    await until(() => main.evaluate((name) => document.querySelector('.tool-stage .drop-zone')?.textContent.startsWith(`${name} · `), path.basename(archive)), { what: 'the dropped archive in the panel' });
    await main.evaluate(() => [...document.querySelectorAll('.tool-stage button')].find((b) => b.textContent === 'Extract to a folder').click());
    await main.waitForSelector('.unzip-dir');
    const folder = path.join(work, 'dropped 归档');
    assert.equal(await main.$eval('.unzip-dir', (el) => el.textContent), folder);
    assert.equal(fs.readFileSync(path.join(folder, 'notes', '说明.txt'), 'utf8'), 'dropped');
  });

  it('leaves a text drag inside a page to the page', async () => {
    await main.goto('app://localhost/index.html?lang=en');
    await main.waitForSelector('.titlebar');
    await watchDrags(main);
    // A draggable text and a drop zone of the page's own, far enough apart for a real drag.
    await main.evaluate(() => {
      const make = (id, left, top) => {
        const el = document.createElement('div');
        el.id = id;
        el.style.cssText = `position:fixed;left:${left}px;top:${top}px;width:120px;height:60px;z-index:99;background:#cde`;
        document.body.append(el);
        return el;
      };
      const from = make('drag-from', 400, 300);
      from.draggable = true;
      from.textContent = 'drag me';
      from.addEventListener('dragstart', (event) => event.dataTransfer.setData('text/plain', 'moved inside the page'));
      const to = make('drag-to', 800, 420);
      to.addEventListener('dragover', (event) => event.preventDefault());
      to.addEventListener('drop', (event) => {
        event.preventDefault();
        to.dataset.got = event.dataTransfer.getData('text/plain');
      });
    });
    const origin = windowOrigin(display, mainId);
    const xdo = (...args) => display.run('xdotool', args.map(String));
    xdo('mousemove', origin.x + 460, origin.y + 330);
    xdo('mousedown', 1);
    let step = 0;
    await until(
      async () => {
        step += 1;
        xdo('mousemove', origin.x + 460 + Math.min(step * 40, 400), origin.y + 330 + Math.min(step * 12, 120));
        return step > 10 && (await heard(main)).dom.some((entry) => entry.startsWith('dragenter:'));
      },
      { interval: 100, what: 'the page to see its own drag' },
    );
    xdo('mousemove', origin.x + 860, origin.y + 450);
    xdo('mouseup', 1);
    await until(() => main.evaluate(() => document.getElementById('drag-to').dataset.got), { what: 'the drop in the page' });
    assert.equal(await main.evaluate(() => document.getElementById('drag-to').dataset.got), 'moved inside the page');
    assert.deepEqual((await heard(main)).shell, []);
  });
});
