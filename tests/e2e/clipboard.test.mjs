import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import { sharedApp, until } from './lib/harness.mjs';
import { copySecret, copyText, historyTexts, readClipboard, settleWithCopy } from './lib/clipboard.mjs';

describe('clipboard history', () => {
  let display;
  let app;
  const running = sharedApp({ started: (s) => ({ display, app } = s) });

  it('records a copy from another program and tells the pages', async () => {
    const main = await app.page('main');
    await main.evaluate(() => {
      window.__changes = 0;
      return window.__TAVRIN__.listen('clipboard://changed', () => (window.__changes += 1));
    });
    copyText(display, 'first text');
    await until(() => main.evaluate(() => window.__changes > 0), { what: 'clipboard://changed' });
    assert.deepEqual(await historyTexts(app), ['first text']);
    const [item] = (await app.invoke('main', 'clipboard_list')).value;
    assert.ok(Math.abs(item.ts - Date.now()) < 60000, 'the time is when the copy was seen');
    copyText(display, 'second text');
    await until(async () => (await historyTexts(app))[0] === 'second text', { what: 'the second copy' });
    assert.equal(fs.readFileSync(path.join(app.dataDir, 'clipboard.json'), 'utf8').startsWith('{"items":[{"text":"second text","ts":'), true);
  });

  it('copies an entry back without recording it again', async () => {
    const skipped = 'clipboard: update got=10 suppress=true enabled=true';
    const seen = app.diagLines(skipped).length;
    assert.deepEqual(await app.invoke('main', 'clipboard_copy', { text: 'first text' }), { ok: true, value: true });
    await until(() => readClipboard(display) === 'first text', { what: 'the clipboard to hold the entry' });
    // Recorded again, the entry would have moved to the front before the next copy.
    await settleWithCopy(app, skipped, seen, 'third text');
    assert.deepEqual(await historyTexts(app), ['third text', 'second text', 'first text']);
  });

  it('does not record a password manager copy or blank text', async () => {
    await copySecret(display, 'hunter2');
    // The next copy takes the clipboard from the password manager, so first let the toolbox read it.
    const diagFile = path.join(app.dataDir, 'diag.log');
    await until(() => /^clipboard: update got=0 suppress=false enabled=true$/m.test(fs.readFileSync(diagFile, 'utf8')), {
      what: 'the password manager copy to be read',
    });
    const blank = 'clipboard: update got=3 suppress=false enabled=true';
    const seen = app.diagLines(blank).length;
    copyText(display, ' \t\n');
    await settleWithCopy(app, blank, seen, 'after the blank');
    assert.deepEqual(await historyTexts(app), ['after the blank', 'third text', 'second text', 'first text']);
    const diag = fs.readFileSync(path.join(app.dataDir, 'diag.log'), 'utf8');
    assert.match(diag, /^clipboard: start enabled=true$/m);
    assert.match(diag, /^clipboard: update got=0 suppress=false enabled=true$/m);
  });

  it('records nothing while switched off, and keeps the switch', async () => {
    const off = 'clipboard: update got=9 suppress=false enabled=false';
    const seen = app.diagLines(off).length;
    assert.deepEqual(await app.invoke('main', 'clipboard_set_enabled', { enabled: false }), { ok: true, value: null });
    assert.deepEqual(await app.invoke('main', 'clipboard_enabled'), { ok: true, value: false });
    copyText(display, 'while off');
    // Switched on again, the next copy is recorded after anything the one while off led to.
    await app.waitDiag(off, seen);
    await app.invoke('main', 'clipboard_set_enabled', { enabled: true });
    await settleWithCopy(app, off, seen, 'after switching on');
    assert.deepEqual(await historyTexts(app), ['after switching on', 'after the blank', 'third text', 'second text', 'first text']);
    assert.deepEqual(await app.invoke('main', 'clipboard_set_enabled', { enabled: false }), { ok: true, value: null });
    const state = JSON.parse(fs.readFileSync(path.join(app.dataDir, 'ui-state.json'), 'utf8'));
    assert.equal(state.clipboard_enabled, false);
  });

  it('keeps the history and the switch across a restart', async () => {
    await running.restart();
    assert.deepEqual(await historyTexts(app), ['after switching on', 'after the blank', 'third text', 'second text', 'first text']);
    assert.deepEqual(await app.invoke('main', 'clipboard_enabled'), { ok: true, value: false });
    await app.invoke('main', 'clipboard_set_enabled', { enabled: true });
    assert.deepEqual(await app.invoke('main', 'clipboard_clear'), { ok: true, value: null });
    assert.deepEqual(await historyTexts(app), []);
    assert.equal(fs.readFileSync(path.join(app.dataDir, 'clipboard.json'), 'utf8'), '{"items":[]}');
  });

  it('runs an instant tool on the clipboard without recording its result', async () => {
    copyText(display, '  padded line  \n\n  second  ');
    await until(async () => (await historyTexts(app)).length === 1, { what: 'the copy' });
    await app.invoke('ring', 'set_lang', { lang: 'zh' });
    const written = 'clipboard: update got=18 suppress=true enabled=true';
    const seen = app.diagLines(written).length;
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
    assert.deepEqual((await app.invoke('ring', 'ring_instant_tools')).value, ['dedupe', 'trim', 'json', 'base64', 'url', 'password']);
    assert.equal((await app.invoke('ring', 'ring_clipboard')).value, 'padded line\nsecond');
    const needs = await app.invoke('ring', 'ring_instant', { toolId: 'color' });
    assert.equal(needs.value.ok, false);
    assert.equal(needs.value.message, '这个工具要先选参数，已在面板里展开');
    await settleWithCopy(app, written, seen, 'after the tool');
    assert.deepEqual(await historyTexts(app), ['after the tool', '  padded line  \n\n  second  ']);
  });
});
