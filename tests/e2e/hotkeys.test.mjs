import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, it } from 'node:test';
import { sharedApp, until } from './lib/harness.mjs';
import { copyText, historyTexts, holdShortcut, readClipboard, settleWithCopy } from './lib/clipboard.mjs';

describe('global hotkeys', () => {
  let display;
  let app;
  const running = sharedApp({
    // Another program holds a shortcut before the toolbox starts.
    prepare: async (s) => {
      await holdShortcut(s.display, 'Ctrl+Alt+H');
    },
    started: (s) => ({ display, app } = s),
  });

  before(async () => {
    await app.invoke('main', 'set_lang', { lang: 'en' });
  });

  it('reports the registration on the console at start', () => {
    assert.match(app.stderr, /\[岚舟\] 热键注册完成: 0 成功 \/ 0 总数\n/);
    assert.equal(fs.readFileSync(path.join(app.dataDir, 'hotkeys.json'), 'utf8'), '{\n  "bindings": []\n}');
  });

  it('runs an instant tool on the clipboard when its shortcut is pressed', async () => {
    const main = await app.page('main');
    const bound = await app.invoke('main', 'hotkey_set', { toolId: 'base64', accelerator: 'Ctrl+Alt+B' });
    assert.deepEqual(bound, { ok: true, value: { accelerator: 'Ctrl+Alt+B', tool_id: 'base64', ok: true, error: null } });
    await main.evaluate(() => {
      window.__done = [];
      window.__pressed = [];
      window.__TAVRIN__.listen('hotkey://pressed', (e) => window.__pressed.push(e.payload));
      return window.__TAVRIN__.listen('hotkey://done', (e) => window.__done.push(e.payload));
    });
    copyText(display, 'hi');
    await until(() => readClipboard(display) === 'hi', { what: 'the copy' });
    const written = 'clipboard: update got=4 suppress=true enabled=true';
    const seen = app.diagLines(written).length;
    display.run('xdotool', ['key', '--clearmodifiers', 'ctrl+alt+b']);
    await until(() => main.evaluate(() => window.__done.length === 1), { what: 'hotkey://done' });
    assert.deepEqual(await main.evaluate(() => window.__done[0]), {
      message: 'Result written back to the clipboard',
      ok: true,
      toolId: 'base64',
    });
    assert.deepEqual(await main.evaluate(() => window.__pressed), ['base64']);
    assert.equal(readClipboard(display), 'aGk=');
    await settleWithCopy(app, written, seen, 'after the hotkey');
    assert.deepEqual(await historyTexts(app), ['after the hotkey', 'hi'], 'the program’s own write is not recorded');
  });

  it('refuses the ring shortcut and a shortcut bound to another tool', async () => {
    assert.deepEqual(await app.invoke('main', 'hotkey_set', { toolId: 'trim', accelerator: 'Ctrl+Backquote' }), {
      ok: false,
      error: 'Ctrl+` is reserved for the ring toolbar — pick another one',
    });
    assert.deepEqual(await app.invoke('main', 'hotkey_set', { toolId: 'trim', accelerator: 'Ctrl+Alt+B' }), {
      ok: false,
      error: 'This shortcut is already bound to "base64"',
    });
  });

  it('saves a binding to a key another program holds with ok false', async () => {
    const r = await app.invoke('main', 'hotkey_set', { toolId: 'quick-launch', accelerator: 'Ctrl+Alt+H' });
    assert.equal(r.ok, true);
    assert.equal(r.value.ok, false);
    assert.match(r.value.error, /taken by another program/);
    const listed = (await app.invoke('main', 'hotkey_list')).value;
    assert.deepEqual(listed.map((b) => [b.tool_id, b.ok]), [['base64', true], ['quick-launch', false]]);
  });

  it('keeps the bindings across a restart and registers them again', async () => {
    await running.restart();
    assert.match(app.stderr, /\[岚舟\] 热键注册完成: 1 成功 \/ 2 总数\n/);
    const main = await app.page('main');
    await main.evaluate(() => {
      window.__done = [];
      return window.__TAVRIN__.listen('hotkey://done', (e) => window.__done.push(e.payload));
    });
    copyText(display, 'again');
    await until(() => readClipboard(display) === 'again', { what: 'the copy' });
    display.run('xdotool', ['key', '--clearmodifiers', 'ctrl+alt+b']);
    await until(() => main.evaluate(() => window.__done.length === 1), { what: 'hotkey://done after restart' });
    assert.equal(readClipboard(display), 'YWdhaW4=');
    assert.deepEqual(await app.invoke('main', 'hotkey_clear', { toolId: 'base64' }), { ok: true, value: null });
    assert.deepEqual((await app.invoke('main', 'hotkey_list')).value.map((b) => b.tool_id), ['quick-launch']);
  });
});
