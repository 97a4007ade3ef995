import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, it } from 'node:test';
import { artifactsDir, sharedApp, until } from './lib/harness.mjs';
import { chooseInDialog, clickButton } from './lib/panels.mjs';

const textsOf = (page, selector) => page.$$eval(selector, (list) => list.map((element) => element.textContent));

/** Types into the panel's field labelled `label`, as the keyboard does. */
async function typeIntoField(page, label, text) {
  await page.evaluate((caption) => {
    const labelElement = [...document.querySelectorAll('.tool-stage label')].find((one) => one.textContent === caption);
    const input = labelElement && document.getElementById(labelElement.htmlFor);
    if (!input) throw new Error(`no field ${caption}`);
    input.focus();
  }, label);
  await page.keyboard.type(text);
}

const digest = (algorithm, file) => createHash(algorithm).update(fs.readFileSync(file)).digest('hex');

describe('the rename and file-hash panels in the real app', () => {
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

  /** Chooses `file` in the backend's open-file dialog, opened by the panel's button. */
  async function pickInDialog(file) {
    await clickButton(main, 'Choose files');
    await chooseInDialog(display, file);
  }

  it('renames three picked files with a numbered prefix and undoes the batch', async () => {
    // Typed into the dialog: xdotool types other than ASCII by remapping a spare key, which the
    // dialog may read before the remap lands. Other scripts in names are covered below the app.
    const names = ['alpha.txt', 'beta notes.txt', 'gamma.txt'];
    for (const name of names) fs.writeFileSync(path.join(work, name), `content of ${name}`);
    await main.goto('app://localhost/index.html?tool=rename&lang=en');
    await main.waitForSelector('.file-pick-status');
    for (const [index, name] of names.entries()) {
      await pickInDialog(path.join(work, name));
      await until(() => main.evaluate((n) => document.querySelector('.file-pick-status')?.textContent === `${n} selected`, index + 1), { what: 'the count of picked files' });
    }
    await typeIntoField(main, 'Add prefix', 'IMG_');
    await until(() => main.evaluate(() => document.querySelector('.tool-stage .primary-btn')?.textContent === 'Apply to files (3)'), { what: 'the apply button for three files' });
    assert.deepEqual(await textsOf(main, '.rename-row'), ['alpha.txt→IMG_alpha01.txt', 'beta notes.txt→IMG_beta notes02.txt', 'gamma.txt→IMG_gamma03.txt']);

    await clickButton(main, 'Apply to files (3)');
    await main.waitForSelector('.rename-result');
    assert.deepEqual(await textsOf(main, '.tool-stage .notice'), ['3 succeeded. ']);
    const renamed = ['IMG_alpha01.txt', 'IMG_beta notes02.txt', 'IMG_gamma03.txt'];
    assert.deepEqual(fs.readdirSync(work).sort(), [...renamed].sort());
    for (const [index, name] of renamed.entries()) {
      assert.equal(fs.readFileSync(path.join(work, name), 'utf8'), `content of ${names[index]}`);
    }
    assert.equal((await textsOf(main, '.rename-from'))[0], 'IMG_alpha01.txt');
    await main.screenshot({ path: path.join(artifactsDir, 'panel-rename-applied.png') });

    await clickButton(main, 'Undo last rename');
    await until(
      () =>
        main.evaluate(
          () =>
            document.querySelectorAll('.rename-result').length === 3 &&
            [...document.querySelectorAll('.tool-stage button')].find((one) => one.textContent === 'Undo last rename')?.disabled,
        ),
      { what: 'the undone batch' },
    );
    assert.deepEqual(await textsOf(main, '.tool-stage .notice'), ['3 succeeded. ']);
    assert.deepEqual(fs.readdirSync(work).sort(), [...names].sort());
    for (const name of names) assert.equal(fs.readFileSync(path.join(work, name), 'utf8'), `content of ${name}`);
    assert.deepEqual(await textsOf(main, '.rename-from'), names);
  });

  it('hashes the files set on its file input, each algorithm within its size limit', async () => {
    const folder = path.join(work, 'hash');
    fs.mkdirSync(folder);
    const empty = path.join(folder, 'empty.bin');
    const text = path.join(folder, 'notes 岚舟.txt');
    const large = path.join(folder, 'large.bin');
    fs.writeFileSync(empty, '');
    fs.writeFileSync(text, 'The quick brown fox jumps over the lazy dog\n'.repeat(1000));
    // One byte over 64 MiB: MD5 and SHA-256 only.
    fs.writeFileSync(large, Buffer.alloc(0));
    fs.truncateSync(large, 67108865);

    await main.goto('app://localhost/index.html?tool=file-hash&lang=en&theme=dark');
    const input = await main.waitForSelector('.tool-stage input[type="file"]');
    await input.uploadFile(empty, text, large);
    await until(() => main.evaluate(() => document.querySelectorAll('.hash-file').length === 3), { timeout: 60000, what: 'the three hashed files' });

    const shown = await main.$$eval('.hash-file', (files) =>
      files.map((file) => ({
        head: file.querySelector('.hash-file-head').textContent,
        rows: [...file.querySelectorAll('.hash-row')].map((row) => `${row.querySelector('.hash-label').textContent} ${row.querySelector('.hash-value').textContent}`),
      })),
    );
    const all = (file) => [
      `MD5 ${digest('md5', file)}`,
      `SHA-256 ${digest('sha256', file)}`,
      `SHA-1 ${digest('sha1', file)}`,
      `SHA-512 ${digest('sha512', file)}`,
    ];
    assert.deepEqual(shown, [
      { head: 'empty.bin0 B', rows: all(empty) },
      { head: 'notes 岚舟.txt43.0 KB', rows: all(text) },
      { head: 'large.bin64.00 MB', rows: all(large).slice(0, 2) },
    ]);
    assert.deepEqual(await textsOf(main, '.tool-stage .notice'), []);
    await main.screenshot({ path: path.join(artifactsDir, 'panel-file-hash.png') });
  });
});
