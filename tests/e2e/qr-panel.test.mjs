import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, it } from 'node:test';
import { artifactsDir, sharedApp, until } from './lib/harness.mjs';
import { chooseInDialog, clickButton, noticesOf, textOf } from './lib/panels.mjs';

/** What zbarimg reads in an image file, or null when it finds no code. */
function zbarRead(file) {
  try {
    return execFileSync('zbarimg', ['--quiet', '--raw', '-Sbinary', file]).toString();
  } catch {
    return null;
  }
}

describe('the QR code panel in the real app', () => {
  let display;
  let app;
  let main;
  let work;

  sharedApp({ started: (s) => ({ display, app } = s) });

  before(async () => {
    main = await app.page('main');
    work = path.join(app.dir, 'work');
    fs.mkdirSync(work);
  });

  async function openPanel(theme = 'light') {
    await main.goto(`app://localhost/index.html?tool=qrcode&lang=en&theme=${theme}`);
    await main.waitForSelector('.tool-stage textarea');
  }

  /** Chooses `file` in the backend's open-file dialog, opened by the panel's button. */
  async function pickInDialog(file) {
    await clickButton(main, 'Choose image…');
    await chooseInDialog(display, file);
  }

  it('makes a code, saves it as a PNG into the exports that zbarimg reads, and a level change clears the saved path', async () => {
    await openPanel();
    const content = 'https://example.com/岚舟?tool=qrcode&n=42';
    await main.type('.tool-stage textarea', content);
    await clickButton(main, 'Q');
    await until(() => main.evaluate(() => [...document.querySelectorAll('.field-label')].some((label) => label.textContent.startsWith('Version '))), { what: 'the symbol version' });
    await clickButton(main, 'Save PNG');
    await until(() => main.evaluate(() => document.querySelector('.qr-saved .notice')?.textContent.startsWith('Saved to: ')), { what: 'the saved notice' });

    const saved = (await textOf(main, '.qr-saved .notice')).slice('Saved to: '.length);
    assert.equal(path.dirname(saved), path.join(app.dataDir, 'exports'));
    assert.match(path.basename(saved), /^qrcode-\d{13}\.png$/);
    assert.equal(zbarRead(saved), content);
    const drawn = await main.$eval('canvas.qr-canvas', (canvas) => [canvas.width, canvas.height]);
    assert.equal(execFileSync('identify', ['-format', '%w %h', saved]).toString(), drawn.join(' '));
    await main.screenshot({ path: path.join(artifactsDir, 'panel-qrcode-made.png') });

    await clickButton(main, 'H');
    await until(() => main.evaluate(() => document.querySelector('.qr-saved') === null), { what: 'the saved notice to go' });
    assert.deepEqual(await noticesOf(main), []);
  });

  it('reads a PNG made by qrencode, picked in the open-file dialog', async () => {
    const content = 'Picked 岚舟 code 0123';
    const file = path.join(work, 'picked code.png');
    execFileSync('qrencode', ['-8', '-l', 'M', '-s', '6', '-m', '4', '-o', file], { input: content });
    await openPanel('dark');
    await main.type('.tool-stage textarea', 'drawn on white in the dark theme too');
    await pickInDialog(file);
    await main.waitForSelector('.qr-result-text');
    assert.equal(await textOf(main, '.qr-result-text'), content);
    assert.match(await textOf(main, '.qr-result'), /^Decoded \(version \d+, EC M\)/);
    assert.match(await textOf(main, '.file-pick-status'), /^picked code\.png \(\d+(\.\d)? (B|KB)\)$/);
    await main.screenshot({ path: path.join(artifactsDir, 'panel-qrcode-dark.png') });
  });

  it('reads a code in a large photo-like JPEG', async () => {
    const content = 'large jpeg';
    const code = path.join(work, 'code.png');
    const file = path.join(work, 'large.jpg');
    execFileSync('qrencode', ['-8', '-l', 'H', '-s', '24', '-m', '4', '-o', code], { input: content });
    // A smooth random background, enlarged from a small plasma (a large one takes ImageMagick long).
    execFileSync('convert', ['-size', '400x300', '-seed', '7', 'plasma:grey70-grey95', '-resize', '4000x3000!', code, '-geometry', '+1400+900', '-composite', '-quality', '85', file]);
    await openPanel();
    await pickInDialog(file);
    await until(async () => (await main.$('.qr-result-text')) ?? (await main.$('.notice.is-error')), { timeout: 30000, what: 'the read to end' });
    assert.deepEqual(await noticesOf(main).then((list) => list.filter((text) => !text.startsWith('Decoded'))), []);
    assert.equal(await textOf(main, '.qr-result-text'), content);
  });
});
