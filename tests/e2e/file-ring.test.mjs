// The ring's file mode in the real app: files arrive by real XDND drops on the ring, and the
// operations run against the real backend and the stand-in conversion service: a text operation,
// reading a QR code from a generated PNG, compressing a PNG, extracting an archive beside it, and
// a conversion.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { standInBase, standInPort } from '../standin-service/address.mjs';
import { convertedBytes, startStandIn } from '../standin-service/server.mjs';
import { readClipboard } from './lib/clipboard.mjs';
import { carryDrag, release, startDragSource } from './lib/drag.mjs';
import { artifactsDir, sharedApp, until } from './lib/harness.mjs';

const RING = 460;
const CURSOR = { x: 960, y: 540 };
// The categories on the outer ring, in their order.
const TEXT = 1;
const IMAGES = 3;
const FILES = 4;

/** A point of the ring's drawing (460 x 460, 0 degrees right, clockwise) at radius r and angle a. */
function ringPoint(r, a) {
  const rad = (a * Math.PI) / 180;
  return { x: 230 + r * Math.cos(rad), y: 230 + r * Math.sin(rad) };
}

const sectorMiddle = (index, count) => -90 + ((index + 0.5) * 360) / count;

function geometry(display, id) {
  const out = display.run('xwininfo', ['-id', id]);
  const num = (label) => Number(out.match(new RegExp(`${label}:\\s+(-?\\d+)`))[1]);
  return { x: num('Absolute upper-left X'), y: num('Absolute upper-left Y'), width: num('Width'), height: num('Height'), viewable: out.includes('Map State: IsViewable') };
}

function ringWindow(app) {
  const ids = app.display.run('xdotool', ['search', '--all', '--onlyvisible', '--pid', String(app.proc.pid), '--name', '.*']).split('\n').filter(Boolean);
  return ids.find((id) => {
    const g = geometry(app.display, id);
    return g.viewable && g.width === RING && g.height === RING;
  });
}

/** What the ring page shows, from its own state. */
const pageState = (ring) =>
  ring.evaluate(() => {
    const page = document.querySelector('.zmr-page');
    if (!page) return null;
    const texts = (selector) => Array.from(document.querySelectorAll(selector), (e) => e.textContent);
    return {
      view: page.dataset.view,
      seq: Number(page.dataset.seq),
      category: page.dataset.category,
      centre: document.querySelector('.zmr-center')?.textContent ?? '',
      ops: texts('.zmr-label.inner'),
      formats: texts('.zmr-format'),
      busy: document.querySelector('.zmr-progress') !== null,
      card: document.querySelector('.zmr-card')
        ? {
            error: document.querySelector('.zmr-card.err') !== null,
            title: texts('.zmr-card-title')[0],
            name: texts('.zmr-card-name')[0],
            summary: texts('.zmr-card-sum')[0],
            preview: texts('.zmr-card-out')[0] ?? null,
            folder: texts('.zmr-card-path')[0] ?? null,
          }
        : null,
    };
  });

/** Writes a ZIP with python3's zipfile: two files, one in a folder. */
function makeZip(file) {
  const script = `
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("readme.txt", "unpacked by the ring")
    z.writestr("docs/说明.txt", "第二个文件\\n")
`;
  execFileSync('python3', ['-c', script, file]);
}

describe('the ring file mode in the real app', () => {
  let standIn;
  let display;
  let app;
  let ring;
  let work;

  async function ringVisible() {
    const r = await app.invoke('ring', 'ring_status');
    return r.ok && r.value.visible;
  }

  /** Ctrl+` at the screen's middle; waits for the page to take the new showing. Answers the window's origin. */
  async function openRing() {
    if (await ringVisible()) {
      await app.invoke('ring', 'ring_hide');
      await until(async () => !(await ringVisible()), { what: 'the ring hidden' });
    }
    const before = await pageState(ring);
    display.run('xdotool', ['mousemove', String(CURSOR.x), String(CURSOR.y)]);
    display.run('xdotool', ['key', 'ctrl+grave']);
    await until(
      async () => {
        const state = await pageState(ring);
        return state.seq > before.seq && state.view === 'ring';
      },
      { what: 'the ring page reset for the new showing' },
    );
    const id = await until(() => ringWindow(app), { what: 'the ring window' });
    return geometry(display, id);
  }

  /** Drops `file` with a real XDND drag on the outer sector `category`; waits for the file ring to load it. */
  async function dropOnRing(file, category) {
    const origin = await openRing();
    const svg = await ring.evaluate(() => {
      const rect = document.querySelector('.zmr-svg').getBoundingClientRect();
      return { left: rect.left, top: rect.top };
    });
    const point = ringPoint(197, sectorMiddle(category, 6));
    const target = { x: Math.round(origin.x + svg.left + point.x), y: Math.round(origin.y + svg.top + point.y) };
    const source = await startDragSource(display, ['--files', file]);
    await carryDrag(display, source, target, () => ring.evaluate(() => document.querySelector('.zmr-seg.outer.drop') !== null));
    assert.equal(await release(display, source), 'copy');
    await until(
      async () => {
        const state = await pageState(ring);
        return state.view === 'file' && state.centre.includes(path.basename(file));
      },
      { what: `the file ring holding ${path.basename(file)}` },
    );
  }

  /** Clicks the inner sector under the label `name` with the page's pointer. */
  async function clickLabel(selector, name) {
    const at = await until(
      () =>
        ring.evaluate(
          (sel, wanted) => {
            const label = Array.from(document.querySelectorAll(sel)).find((e) => e.textContent === wanted);
            if (!label) return null;
            const rect = label.getBoundingClientRect();
            return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
          },
          selector,
          name,
        ),
      { what: `the ring label ${name}` },
    );
    await ring.mouse.click(at.x, at.y);
  }

  const clickCardButton = (name) =>
    ring.evaluate((wanted) => {
      const button = Array.from(document.querySelectorAll('.zmr-card button')).find((b) => b.textContent === wanted);
      button?.click();
      return Boolean(button);
    }, name);

  async function finishedCard() {
    return until(async () => (await pageState(ring)).card, { timeout: 30000, what: 'the result card' });
  }

  /** Done on the card leaves the ring. */
  async function done() {
    assert.equal(await clickCardButton('Done'), true);
    await until(async () => !(await ringVisible()), { what: 'the ring hidden after Done' });
  }

  before(async () => {
    standIn = await startStandIn({ port: standInPort });
    assert.equal(standIn.base, standInBase);
  });
  after(async () => {
    await standIn?.close();
  });
  sharedApp({ started: (s) => ({ display, app } = s) });

  before(async () => {
    ring = await app.page('ring');
    await ring.waitForSelector('.zmr-page');
    // The ring follows the language another window stores.
    const main = await app.page('main');
    await main.evaluate(() => localStorage.setItem('tavrin-lang', 'en'));
    await until(() => ring.evaluate(() => document.documentElement.lang === 'en'), { what: 'the ring in English' });
    work = path.join(app.dir, 'work');
    fs.mkdirSync(work);
  });

  it('turns a dropped text file uppercase and copies the result, leaving the file as it was', async () => {
    const file = path.join(work, 'notes 1.txt');
    const text = 'hello ring\nsecond line 岚舟\n';
    fs.writeFileSync(file, text);
    await dropOnRing(file, TEXT);
    const loaded = await pageState(ring);
    assert.equal(loaded.category, '文字处理');
    assert.deepEqual(loaded.ops, ['Word Count', 'Text Dedupe', 'Trim Whitespace', 'To Uppercase', 'To Lowercase', 'Batch Replace']);
    assert.equal(loaded.centre, `notes 1.txt${Buffer.byteLength(text)} B · textPick an operation on the inner ring`);
    await ring.screenshot({ path: path.join(artifactsDir, 'ring-file-mode.png') });

    await clickLabel('.zmr-label.inner', 'To Uppercase');
    const card = await finishedCard();
    assert.deepEqual(card, {
      error: false,
      title: 'To Uppercase',
      name: 'notes 1.txt',
      summary: 'Converted to uppercase',
      preview: 'HELLO RING\nSECOND LINE 岚舟\n',
      folder: work,
    });
    await ring.screenshot({ path: path.join(artifactsDir, 'ring-file-card.png') });
    assert.equal(await clickCardButton('Copy'), true);
    await until(() => ring.evaluate(() => Array.from(document.querySelectorAll('.zmr-card button')).some((b) => b.textContent === 'Copied')), {
      what: 'the copy confirmed',
    });
    assert.equal(readClipboard(display), 'HELLO RING\nSECOND LINE 岚舟\n');
    assert.equal(fs.readFileSync(file, 'utf8'), text);
    assert.deepEqual(fs.readdirSync(work), ['notes 1.txt']);
    await done();
  });

  it('reads the QR code of a generated PNG', async () => {
    const content = 'https://example.org/岚舟?ring=file';
    const file = path.join(work, 'code.png');
    execFileSync('qrencode', ['-o', file, '-s', '6', content]);
    await dropOnRing(file, IMAGES);
    assert.deepEqual((await pageState(ring)).ops, ['Image OCR', 'Read QR Code', 'Image Compress', 'Crop & Resize']);

    await clickLabel('.zmr-label.inner', 'Read QR Code');
    const card = await finishedCard();
    assert.equal(card.error, false, card.summary);
    assert.match(card.summary, /^QR code found \(version \d+\)$/);
    assert.equal(card.preview, content);
    await done();
  });

  it('compresses a generated PNG into a JPEG beside it under a free name', async () => {
    const file = path.join(work, 'photo.png');
    execFileSync('convert', ['-size', '400x300', 'plasma:', file]);
    fs.writeFileSync(path.join(work, 'photo-min.jpg'), 'taken');
    await dropOnRing(file, IMAGES);

    await clickLabel('.zmr-label.inner', 'Image Compress');
    const card = await finishedCard();
    const saved = path.join(work, 'photo-min (1).jpg');
    assert.equal(card.error, false, card.summary);
    assert.equal(card.name, 'photo-min (1).jpg');
    assert.match(card.summary, /^[\d.]+ KB → [\d.]+ KB, \d+% smaller · Saved as photo-min \(1\)\.jpg$/);
    const written = fs.readFileSync(saved);
    assert.ok(written.length < fs.statSync(file).size);
    assert.deepEqual([...written.subarray(0, 3)], [0xff, 0xd8, 0xff]);
    assert.equal(fs.readFileSync(path.join(work, 'photo-min.jpg'), 'utf8'), 'taken');
    await done();
  });

  it('extracts a dropped archive into a new folder beside it', async () => {
    const archive = path.join(work, 'bundle.zip');
    makeZip(archive);
    fs.mkdirSync(path.join(work, 'bundle'));
    await dropOnRing(archive, FILES);
    assert.deepEqual((await pageState(ring)).ops.filter((name) => name !== 'File Convert'), ['File Hash', 'Batch Rename', 'Extract here']);

    await clickLabel('.zmr-label.inner', 'Extract here');
    const card = await finishedCard();
    const folder = path.join(work, 'bundle (1)');
    assert.deepEqual(card, { error: false, title: 'Extract here', name: 'bundle (1)', summary: 'Unpacked 2 files into “bundle (1)”', preview: null, folder: work });
    assert.equal(fs.readFileSync(path.join(folder, 'readme.txt'), 'utf8'), 'unpacked by the ring');
    assert.equal(fs.readFileSync(path.join(folder, 'docs', '说明.txt'), 'utf8'), '第二个文件\n');
    assert.deepEqual(fs.readdirSync(path.join(work, 'bundle')), []);
    await done();
  });

  it('converts a dropped file on the stand-in service and saves the result beside it', async () => {
    const file = path.join(work, 'report.txt');
    const content = Buffer.from('quarterly figures\n');
    fs.writeFileSync(file, content);
    fs.writeFileSync(path.join(work, 'report.pdf'), 'an older result');
    await dropOnRing(file, FILES);
    await until(async () => (await pageState(ring)).ops.includes('File Convert'), { what: 'the conversion offered' });

    await clickLabel('.zmr-label.inner', 'File Convert');
    await until(async () => (await pageState(ring)).formats.join() === 'PDF,DOCX', { what: 'the target formats' });
    assert.equal((await app.invoke('ring', 'ring_status')).value.mode, 'file');
    await ring.screenshot({ path: path.join(artifactsDir, 'ring-convert.png') });
    await clickLabel('.zmr-format', 'PDF');
    const card = await finishedCard();
    const saved = path.join(work, 'report (1).pdf');
    assert.deepEqual(card, { error: false, title: 'File Convert', name: 'report (1).pdf', summary: 'Converted to PDF', preview: null, folder: work });
    assert.deepEqual(fs.readFileSync(saved), convertedBytes('pdf', content));
    assert.equal(fs.readFileSync(path.join(work, 'report.pdf'), 'utf8'), 'an older result');
    const jobs = Array.from(standIn.jobs.values());
    assert.deepEqual(jobs.map(({ name, target }) => ({ name, target })), [{ name: 'report.txt', target: 'pdf' }]);
    await done();
  });
});
