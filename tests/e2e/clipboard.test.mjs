import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { App, Display, sleep, waitFor } from './lib/harness.mjs';
import { copySecret, copyText, readClipboard } from './lib/clipboard.mjs';

async function history(app) {
  const r = await app.invoke('main', 'clipboard_list');
  assert.equal(r.ok, true, r.error);
  return r.value.map((item) => item.text);
}

describe('clipboard history', () => {
  let display;
  let folders;
  let app;

  before(async () => {
    display = await Display.start();
    folders = await App.prepare();
    app = await App.launch(display, { folders });
  });

  after(async () => {
    await app?.cleanup();
    await display?.stop();
  });

  it('records a copy from another program and tells the pages', async () => {
    const main = await app.page('main');
    await main.evaluate(() => {
      window.__changes = 0;
      return window.__TAVRIN__.listen('clipboard://changed', () => (window.__changes += 1));
    });
    copyText(display, 'first text');
    await waitFor(() => main.evaluate(() => window.__changes > 0), { what: 'clipboard://changed' });
    assert.deepEqual(await history(app), ['first text']);
    const [item] = (await app.invoke('main', 'clipboard_list')).value;
    assert.ok(Math.abs(item.ts - Date.now()) < 60000, 'the time is when the copy was seen');
    copyText(display, 'second text');
    await waitFor(async () => (await history(app))[0] === 'second text', { what: 'the second copy' });
    assert.equal(fs.readFileSync(path.join(app.dataDir, 'clipboard.json'), 'utf8').startsWith('{"items":[{"text":"second text","ts":'), true);
  });

  it('copies an entry back without recording it again', async () => {
    assert.deepEqual(await app.invoke('main', 'clipboard_copy', { text: 'first text' }), { ok: true, value: true });
    await waitFor(() => readClipboard(display) === 'first text', { what: 'the clipboard to hold the entry' });
    await sleep(500);
    assert.deepEqual(await history(app), ['second text', 'first text']);
    copyText(display, 'third text');
    await waitFor(async () => (await history(app))[0] === 'third text', { what: 'the next copy to be recorded' });
  });

  it('does not record a password manager copy or blank text', async () => {
    await copySecret(display, 'hunter2');
    // The next copy takes the clipboard from the password manager, so first let the toolbox read it.
    const diagFile = path.join(app.dataDir, 'diag.log');
    await waitFor(() => /^clipboard: update got=0 suppress=false enabled=true$/m.test(fs.readFileSync(diagFile, 'utf8')), {
      what: 'the password manager copy to be read',
    });
    copyText(display, ' \t\n');
    await sleep(800);
    assert.deepEqual(await history(app), ['third text', 'second text', 'first text']);
    const diag = fs.readFileSync(path.join(app.dataDir, 'diag.log'), 'utf8');
    assert.match(diag, /^clipboard: start enabled=true$/m);
    assert.match(diag, /^clipboard: update got=0 suppress=false enabled=true$/m);
  });

  it('records nothing while switched off, and keeps the switch', async () => {
    assert.deepEqual(await app.invoke('main', 'clipboard_set_enabled', { enabled: false }), { ok: true, value: null });
    assert.deepEqual(await app.invoke('main', 'clipboard_enabled'), { ok: true, value: false });
    copyText(display, 'while off');
    await sleep(800);
    assert.deepEqual(await history(app), ['third text', 'second text', 'first text']);
    const state = JSON.parse(fs.readFileSync(path.join(app.dataDir, 'ui-state.json'), 'utf8'));
    assert.equal(state.clipboard_enabled, false);
  });

  it('keeps the history and the switch across a restart', async () => {
    await app.stop();
    app = await App.launch(display, { folders });
    assert.deepEqual(await history(app), ['third text', 'second text', 'first text']);
    assert.deepEqual(await app.invoke('main', 'clipboard_enabled'), { ok: true, value: false });
    await app.invoke('main', 'clipboard_set_enabled', { enabled: true });
    assert.deepEqual(await app.invoke('main', 'clipboard_clear'), { ok: true, value: null });
    assert.deepEqual(await history(app), []);
    assert.equal(fs.readFileSync(path.join(app.dataDir, 'clipboard.json'), 'utf8'), '{"items":[]}');
  });

  it('runs an instant tool on the clipboard without recording its result', async () => {
    copyText(display, '  padded line  \n\n  second  ');
    await waitFor(async () => (await history(app)).length === 1, { what: 'the copy' });
    await app.invoke('ring', 'set_lang', { lang: 'zh' });
    const r = await app.invoke('ring', 'ring_instant', { toolId: 'trim' });
    assert.deepEqual(r, {
      ok: true,
      value: {
        ok: true,
        message: '处理完成，已写回剪贴板',
        input: '  padded line  \n\n  second  ',
        output: 'padded line\nsecond',
        wrote: true,
      },
    });
    assert.equal(readClipboard(display), 'padded line\nsecond');
    await sleep(500);
    assert.deepEqual(await history(app), ['  padded line  \n\n  second  ']);
    assert.deepEqual((await app.invoke('ring', 'ring_instant_tools')).value, ['dedupe', 'trim', 'json', 'base64', 'url', 'password']);
    assert.equal((await app.invoke('ring', 'ring_clipboard')).value, 'padded line\nsecond');
    const needs = await app.invoke('ring', 'ring_instant', { toolId: 'color' });
    assert.equal(needs.value.ok, false);
    assert.equal(needs.value.message, '这个工具要先选参数，已在面板里展开');
  });
});
