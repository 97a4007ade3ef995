import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, it } from 'node:test';
import { artifactsDir, repoRoot, sharedApp, until } from './lib/harness.mjs';
import { chooseInDialog, clickButton, noticesOf, textOf } from './lib/panels.mjs';

/** Writes a ZIP with python3's zipfile: a nested folder, a Chinese name, an unsafe name and a symbolic link. */
function makeZip(file) {
  const script = `
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("album/2024/照片说明.txt", "第一天\\n" * 50)
    z.writestr("album/readme.txt", "hello")
    z.writestr("../outside.txt", "must not leave the folder")
    link = zipfile.ZipInfo("album/link")
    link.create_system = 3
    link.external_attr = 0o120777 << 16
    z.writestr(link, "/etc/passwd")
`;
  execFileSync('python3', ['-c', script, file]);
}

/** Every file and folder under `root`, relative, folders ending in '/'. */
function treeOf(root) {
  const found = [];
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, entry.name);
      const relative = path.relative(root, full);
      if (entry.isDirectory()) {
        found.push(`${relative}/`);
        walk(full);
      } else {
        found.push(entry.isSymbolicLink() ? `${relative} -> link` : relative);
      }
    }
  };
  walk(root);
  return found.sort();
}

describe('the unzip panel in the real app', () => {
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

  async function openPanel() {
    await main.goto('app://localhost/index.html?tool=unzip&lang=en');
    await main.waitForSelector('.tool-stage .drop-zone');
  }

  /** Chooses `file` in the backend's open-file dialog, opened by a click on the drop zone. */
  async function pickInDialog(file) {
    await main.click('.tool-stage .drop-zone');
    await chooseInDialog(display, file);
    await until(() => main.evaluate((name) => document.querySelector('.tool-stage .drop-zone')?.textContent.startsWith(`${name} · `), path.basename(file)), { what: 'the picked archive in the panel' });
  }

  async function extract() {
    await clickButton(main, 'Extract to a folder');
    await until(() => main.evaluate(() => {
      const stage = document.querySelector('.tool-stage');
      return stage?.querySelector('.unzip-result, .notice.is-error') && [...stage.querySelectorAll('button')].some((b) => b.textContent === 'Extract to a folder');
    }), { what: 'the extraction to end' });
  }

  it('extracts a picked ZIP beside itself, skipping what may not be written, and numbers the second folder', async () => {
    const archive = path.join(work, 'Holiday photos.zip');
    makeZip(archive);
    await openPanel();
    await pickInDialog(archive);
    await extract();

    const folder = path.join(work, 'Holiday photos');
    assert.equal(await textOf(main, '.unzip-dir'), folder);
    // 500 bytes of the Chinese text and 5 of the readme; its folders come with the files.
    assert.equal(await textOf(main, '.unzip-result > span'), 'Unpacked 2 files and 0 folders, 505 B in total');
    assert.deepEqual(await main.$$eval('.unzip-skipped li', (items) => items.map((item) => item.textContent)), [
      '../outside.txt（unsafe path）',
      'album/link（symlink）',
    ]);
    assert.deepEqual(treeOf(folder), ['album/', 'album/2024/', 'album/2024/照片说明.txt', 'album/readme.txt']);
    assert.equal(fs.readFileSync(path.join(folder, 'album/2024/照片说明.txt'), 'utf8'), '第一天\n'.repeat(50));
    assert.equal(fs.existsSync(path.join(work, 'outside.txt')), false);
    await main.screenshot({ path: path.join(artifactsDir, 'panel-unzip-done.png') });

    await extract();
    assert.equal(await textOf(main, '.unzip-dir'), path.join(work, 'Holiday photos (1)'));
    assert.deepEqual(treeOf(path.join(work, 'Holiday photos (1)')), treeOf(folder));
  });

  it('extracts a picked 7z, whose reader the program loads on first use', async () => {
    execFileSync('python3', [path.join(repoRoot, 'tests/native/archive/fixtures/make_archives.py'), work, 'lzma2.7z']);
    await openPanel();
    await pickInDialog(path.join(work, 'lzma2.7z'));
    await extract();
    const folder = path.join(work, 'lzma2');
    assert.equal(await textOf(main, '.unzip-dir'), folder);
    assert.equal(await textOf(main, '.unzip-result > span'), 'Unpacked 3 files and 1 folders, 296.9 KB in total');
    assert.deepEqual(treeOf(folder), ['docs/', 'docs/empty.txt', 'docs/readme.txt', 'program.bin']);
    assert.equal(fs.readFileSync(path.join(folder, 'docs/readme.txt'), 'utf8'), 'read me\n'.repeat(500));
    assert.equal(fs.statSync(path.join(folder, 'program.bin')).size, 300000);
  });

  it('shows a damaged archive\'s failure and leaves no folder behind', async () => {
    execFileSync('python3', [path.join(repoRoot, 'tests/native/archive/fixtures/make_archives.py'), work, 'bad_crc.zip']);
    await openPanel();
    await pickInDialog(path.join(work, 'bad_crc.zip'));
    await extract();
    assert.deepEqual(await noticesOf(main), ['Failed to read the archive: Invalid checksum']);
    assert.equal(fs.existsSync(path.join(work, 'bad_crc')), false);
  });
});
