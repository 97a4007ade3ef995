import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import { copyText } from './lib/clipboard.mjs';
import { sharedApp, until } from './lib/harness.mjs';

const BOM = '\uFEFF';

describe('texts, names and paths as a page hands them over', () => {
  let display;
  let app;

  sharedApp({ started: (s) => ({ display, app } = s) });

  /** The clipboard's bytes as another program reads them. */
  const clipboardBytes = () =>
    execFileSync('xclip', ['-selection', 'clipboard', '-o'], { env: display.env(), timeout: 15000 });

  it('keeps a leading U+FEFF in every text, both ways', async () => {
    assert.deepEqual(await app.invoke('main', 'greet', { name: `${BOM}x` }), { ok: true, value: `Hello, ${BOM}x!` });

    // Not White_Space, so not English.
    await app.invoke('main', 'set_lang', { lang: 'en' });
    await app.invoke('main', 'set_lang', { lang: `${BOM}en` });
    assert.deepEqual(await app.invoke('main', 'ring_open_convert', { path: '/' }), { ok: false, error: '这不是一个文件' });

    assert.deepEqual(await app.invoke('main', 'clipboard_copy', { text: `${BOM}abc` }), { ok: true, value: true });
    await until(() => clipboardBytes().equals(Buffer.from(`${BOM}abc`)), { what: 'the clipboard to hold EF BB BF 61 62 63' });

    // A record copied back from the history keeps its first character.
    copyText(display, `${BOM}record`);
    await until(async () => (await app.invoke('main', 'clipboard_list')).value[0]?.text === `${BOM}record`, {
      what: 'the copy to be recorded whole',
    });
    await app.invoke('main', 'clipboard_copy', { text: 'something else' });
    await until(() => clipboardBytes().toString() === 'something else', { what: 'the clipboard to change' });
    assert.deepEqual(await app.invoke('main', 'clipboard_copy', { text: `${BOM}record` }), { ok: true, value: true });
    await until(() => clipboardBytes().equals(Buffer.from(`${BOM}record`)), { what: 'the record back on the clipboard' });

    const saved = await app.invoke('main', 'save_export', { name: 'marked.md', text: `${BOM}# notes` });
    assert.equal(saved.ok, true, saved.error);
    assert.deepEqual(fs.readFileSync(saved.value), Buffer.from(`${BOM}# notes`));

    // An event a page names and sends comes back to it under the same name, payload whole (and
    // not under the name without its first character).
    const main = await app.page('main');
    const heard = await main.evaluate(
      (name) =>
        new Promise((resolve) => {
          const heard = (e) => resolve({ event: e.event, payload: e.payload });
          Promise.all([window.__TAVRIN__.listen(name, heard), window.__TAVRIN__.listen(name.slice(1), heard)]).then(() =>
            window.__TAVRIN__.emit(name, name),
          );
        }),
      `${BOM}note`,
    );
    assert.deepEqual(heard, { event: `${BOM}note`, payload: `${BOM}note` });
  });

  it('refuses a path or name that holds U+0000', async () => {
    const dir = path.join(app.dir, 'nul');
    fs.mkdirSync(dir);
    fs.writeFileSync(path.join(dir, 'secret.txt'), 'secret');
    await app.invoke('main', 'set_lang', { lang: 'zh' });
    assert.deepEqual(await app.invoke('main', 'vorl_image', { path: path.join(dir, 'secret.txt\u0000.png') }), {
      ok: false,
      error: '读不到图片：Invalid argument',
    });
    assert.deepEqual(await app.invoke('main', 'save_export', { name: 'n1\u0000x', text: 'x' }), {
      ok: false,
      error: 'invalid args `name` for command `save_export`: Invalid argument',
    });
    assert.equal(fs.existsSync(path.join(app.dataDir, 'exports', 'n1x')), false);
  });

  it('refuses an export name that names a folder, in the UI language', async () => {
    await app.invoke('main', 'set_lang', { lang: 'zh' });
    assert.deepEqual(await app.invoke('main', 'save_export', { name: '..', text: 'x' }), {
      ok: false,
      error: '写入失败：“..” 不是文件名',
    });
    await app.invoke('main', 'set_lang', { lang: 'en' });
    assert.deepEqual(await app.invoke('main', 'save_export', { name: '.', text: 'x' }), {
      ok: false,
      error: 'Write failed: "." is not a file name',
    });
  });

  it('says why bytes that are no image cannot be recognised, in the UI language', async () => {
    const notAnImage = Buffer.from('plain text, not an image').toString('base64');
    await app.invoke('main', 'set_lang', { lang: 'zh' });
    assert.deepEqual(await app.invoke('main', 'ocr_image', { pngBase64: notAnImage }), {
      ok: false,
      error: '识别失败：数据不是可以解码的图片',
    });
    await app.invoke('main', 'set_lang', { lang: 'en' });
    assert.deepEqual(await app.invoke('main', 'ocr_image', { pngBase64: notAnImage }), {
      ok: false,
      error: 'Recognition failed: the data is not an image that can be decoded',
    });
  });

  it('saves a download with a very long name, and logs a name holding a line feed on one line', async () => {
    const main = await app.page('main');
    const downloads = path.join(app.home, 'Downloads');

    /** Offers `bytes` as a download named `name` through a link the user clicks. */
    async function download(name, bytes) {
      await main.evaluate(
        (fileName, text) => {
          const a = document.createElement('a');
          a.id = 'test-download';
          a.textContent = 'download';
          a.style.cssText = 'position:fixed;left:0;top:0;z-index:2147483647;background:#fff;padding:8px';
          a.href = URL.createObjectURL(new Blob([text]));
          a.download = fileName;
          document.body.append(a);
        },
        name,
        bytes,
      );
      await main.click('#test-download');
      await main.evaluate(() => document.getElementById('test-download').remove());
    }

    const longName = `${'长'.repeat(120)}.webp`; // 365 bytes
    await download(longName, 'long');
    const kept = `${'长'.repeat(77)}.webp`; // cut before a character, leaving room for a number and the part-file suffix
    const savedLong = path.join(downloads, kept);
    await until(() => app.diagLines().includes(`download: saved ${savedLong}`), { timeout: 30000, what: 'the long name saved' });
    assert.equal(fs.readFileSync(savedLong, 'utf8'), 'long');

    await download('line\nforged: yes.txt', 'forged');
    await until(() => app.diagLines().some((line) => line.startsWith(`download: saved ${path.join(downloads, 'line')}`)), {
      timeout: 30000,
      what: 'the second download saved',
    });
    assert.deepEqual(app.diagLines().filter((line) => line.startsWith('forged')), []);
    assert.ok(app.diagLines().includes(`download: saved ${path.join(downloads, 'line')}\\nforged: yes.txt`), app.diagLines().join('\n'));
  });
});
