import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, it } from 'node:test';
import { sharedApp } from './lib/harness.mjs';
import { chooseInDialog, openFileDialog } from './lib/panels.mjs';

describe('file commands', () => {
  let display;
  let app;
  let work;
  sharedApp({ started: (s) => ({ display, app } = s) });

  before(async () => {
    await app.invoke('main', 'set_lang', { lang: 'en' });
    work = path.join(app.dir, 'work');
    fs.mkdirSync(work);
    fs.writeFileSync(path.join(work, 'photo.final.png'), 'source');
    fs.writeFileSync(path.join(work, 'photo.final.webp'), 'taken');
  });

  it('writes beside a file under a free name, reads it back and hashes it', async () => {
    const main = await app.page('main');
    const bytes = Buffer.from(Array.from({ length: 3000 }, (_, i) => (i * 7) % 256));
    const result = await main.evaluate(
      async (dir, data) => {
        const t = window.__TAVRIN__;
        const target = await t.invoke('unique_path', { dir, name: 'photo.final.webp' });
        const written = await t.invoke('write_file_base64', { path: target, data });
        const back = await t.invoke('read_file_base64', { path: written });
        const hash = await t.invoke('fileops_hash', { path: written });
        const info = await t.invoke('file_info', { path: written });
        const probe = await t.invoke('fileops_probe', { path: written });
        return { target, written, back, hash, info, probe };
      },
      work,
      bytes.toString('base64'),
    );
    assert.equal(result.target, path.join(work, 'photo.final (1).webp'));
    assert.equal(result.written, result.target);
    assert.equal(result.back, bytes.toString('base64'));
    assert.deepEqual(fs.readFileSync(result.target), bytes);
    assert.deepEqual(result.hash, {
      algo: 'SHA-256',
      hex: createHash('sha256').update(bytes).digest('hex'),
      size: 3000,
    });
    assert.deepEqual(result.info, { name: 'photo.final (1).webp', size: 3000 });
    assert.deepEqual(Object.keys(result.probe), ['name', 'size', 'ext', 'is_text']);
    assert.equal(result.probe.ext, 'webp');
    assert.equal(result.probe.is_text, false);
  });

  it('transforms a text file and refuses what is not a regular file', async () => {
    const file = path.join(work, 'notes.txt');
    fs.writeFileSync(file, '\ufeffb\na\nb\n');
    const dedupe = await app.invoke('main', 'fileops_text', { path: file, op: 'dedupe' });
    assert.deepEqual(dedupe, { ok: true, value: { output: 'b\na', chars: 3, words: 2, lines: 2, before_lines: 3 } });
    assert.deepEqual(await app.invoke('main', 'fileops_text', { path: work, op: 'trim' }), {
      ok: false,
      error: 'This is not a file',
    });
    assert.deepEqual(await app.invoke('main', 'read_file_base64', { path: work }), {
      ok: false,
      error: 'Failed to read the file: not a regular file',
    });
    const exported = await app.invoke('main', 'save_export', { name: '../my report?.md', text: '# hi' });
    assert.deepEqual(exported, { ok: true, value: path.join(app.dataDir, 'exports', '..myreport.md') });
    assert.equal(fs.readFileSync(exported.value, 'utf8'), '# hi');
  });

  it('answers the files chosen in the open-file dialog', async () => {
    fs.writeFileSync(path.join(work, 'a.txt'), 'a');
    fs.writeFileSync(path.join(work, 'README'), 'no dot');
    const main = await app.page('main');
    const picked = main.evaluate(() => window.__TAVRIN__.invoke('pick_files'));
    await chooseInDialog(display, `"${path.join(work, 'a.txt')}" "${path.join(work, 'README')}"`);
    const paths = await picked;
    assert.deepEqual([...paths].sort(), [path.join(work, 'README'), path.join(work, 'a.txt')].sort());
  });

  it('answers an empty list when the dialog is cancelled', async () => {
    const main = await app.page('main');
    const picked = main.evaluate(() => window.__TAVRIN__.invoke('pick_files'));
    const dialog = await openFileDialog(display);
    display.run('xdotool', ['windowactivate', '--sync', dialog]);
    display.run('xdotool', ['key', 'Escape']);
    assert.deepEqual(await picked, []);
  });
});
