import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { App, Display, sleep, waitFor } from './lib/harness.mjs';
import { installStandInOpener } from './lib/opener.mjs';

describe('command bridge', () => {
  let display;
  let app;
  let opener;

  before(async () => {
    display = await Display.start();
    const folders = await App.prepare();
    opener = installStandInOpener(folders.dir);
    app = await App.launch(display, { folders, env: opener.env });
  });

  after(async () => {
    await app?.cleanup();
    await display?.stop();
  });

  it('answers a command from every window', async () => {
    for (const label of ['main', 'ball', 'quick', 'ring']) {
      assert.deepEqual(await app.invoke(label, 'greet', { name: label }), { ok: true, value: `Hello, ${label}!` });
    }
  });

  it('rejects with the shell texts', async () => {
    assert.deepEqual(await app.invoke('main', 'Greet', { name: 'x' }), { ok: false, error: 'Command Greet not found' });
    assert.deepEqual(await app.invoke('main', 'greet', {}), {
      ok: false,
      error: 'command greet missing required key name',
    });
    const bad = await app.invoke('main', 'save_ball_pos', { x: 1.5, y: 0 });
    assert.equal(bad.ok, false);
    assert.match(bad.error, /^invalid args `x` for command `save_ball_pos`: /);
    const refused = await app.invoke('main', 'window|hide', {});
    assert.equal(refused.ok, false);
    assert.match(refused.error, /not allowed/);
  });

  it('gives failure texts in the language set by set_lang', async () => {
    await app.invoke('ring', 'set_lang', { lang: ' EN ' });
    assert.deepEqual(await app.invoke('main', 'fileops_probe', { path: '/' }), { ok: false, error: 'This is not a file' });
    await app.invoke('ring', 'set_lang', { lang: 'zh' });
    assert.deepEqual(await app.invoke('main', 'fileops_probe', { path: '/' }), { ok: false, error: '这不是一个文件' });
  });

  it('answers many overlapping calls exactly once each', async () => {
    const page = await app.page('main');
    const results = await page.evaluate(() =>
      Promise.all(Array.from({ length: 200 }, (_, i) => window.__TAVRIN__.invoke('greet', { name: String(i) }))),
    );
    assert.equal(results.length, 200);
    results.forEach((r, i) => assert.equal(r, `Hello, ${i}!`));
  });

  it('refuses arguments nested deeper than 128 levels and stays up', async () => {
    const main = await app.page('main');
    // The page's own JSON.stringify cannot nest this deep, so the test hands the channel the
    // text a hostile script would: the marked argument object with the deep value spliced in.
    const refusals = await main.evaluate(async () => {
      const real = JSON.stringify;
      const out = [];
      const cases = [];
      for (const levels of [10000, 100000, 1000000]) {
        cases.push(
          [levels, 'event|emit', { event: 'deep', payload: '__DEEP__' }],
          [levels, 'event|emit_to', { target: 'main', event: 'deep', payload: '__DEEP__' }],
          [levels, 'event|listen', { event: '__DEEP__' }],
          [levels, 'greet', { name: '__DEEP__' }],
        );
      }
      for (const [levels, name, args] of cases) {
        const deep = '['.repeat(levels) + ']'.repeat(levels);
        JSON.stringify = (value, ...rest) => {
          const text = real(value, ...rest);
          return value === args ? text.replace('"__DEEP__"', deep) : text;
        };
        try {
          const answer = await window.__TAVRIN__.invoke(name, args).then(
            (value) => ({ ok: true, value }),
            (error) => ({ ok: false, error: String(error) }),
          );
          out.push([levels, name, answer]);
        } finally {
          JSON.stringify = real;
        }
      }
      return out;
    });
    assert.equal(refusals.length, 12);
    for (const [levels, name, answer] of refusals) {
      assert.deepEqual(answer, { ok: false, error: 'command arguments nest deeper than 128 levels' }, `${name} ${levels}`);
    }
    assert.equal(app.proc.exitCode, null);
    assert.deepEqual(await app.invoke('ball', 'greet', { name: 'still here' }), { ok: true, value: 'Hello, still here!' });
  });

  it('carries events between windows', async () => {
    const ball = await app.page('ball');
    await ball.evaluate(() => {
      window.__seen = [];
      return window.__TAVRIN__.listen('ui://screen', (e) => window.__seen.push(e.payload));
    });
    const main = await app.page('main');
    await main.evaluate(() => window.__TAVRIN__.emit('ui://screen', 'settings'));
    await waitFor(() => ball.evaluate(() => window.__seen.length > 0), { what: 'the event in the ball page' });
    assert.deepEqual(await ball.evaluate(() => window.__seen), ['settings']);
  });

  it('follows a language stored by another window, without reloading', async () => {
    const main = await app.page('main');
    const ring = await app.page('ring');
    await ring.evaluate(() => (window.__sameDocument = true));
    for (const [stored, lang] of [['en', 'en'], ['zh', 'zh-CN']]) {
      await main.evaluate((v) => localStorage.setItem('tavrin-lang', v), stored);
      await waitFor(() => ring.evaluate((l) => document.documentElement.lang === l, lang), { what: `ring in ${lang}` });
    }
    assert.equal(await ring.evaluate(() => window.__sameDocument), true);
  });

  it('answers application facts and window queries', async () => {
    assert.deepEqual(await app.invoke('main', 'app|name'), { ok: true, value: '岚舟工具箱' });
    assert.deepEqual(await app.invoke('main', 'app|version'), { ok: true, value: '0.9.0' });
    assert.deepEqual(await app.invoke('main', 'window|title'), { ok: true, value: '岚舟工具箱' });
    assert.deepEqual(await app.invoke('quick', 'window|title'), { ok: true, value: '岚舟快捷面板' });
    assert.deepEqual(await app.invoke('main', 'window|inner_size'), { ok: true, value: { width: 1280, height: 800 } });
  });

  it('sends new-tab links to the system opener and keeps remote pages out', async () => {
    const main = await app.page('main');
    await main.evaluate(() => {
      for (const [id, href, target] of [
        ['blank', 'https://example.com/a?b=1', '_blank'],
        ['plain', 'https://example.com/plain', ''],
        ['file', 'file:///etc/passwd', '_blank'],
      ]) {
        const a = document.createElement('a');
        a.id = id;
        a.href = href;
        if (target) a.target = target;
        a.textContent = id;
        document.body.appendChild(a);
      }
    });
    await main.click('#blank');
    await waitFor(() => opener.opened().includes('https://example.com/a?b=1'), { what: 'the opener' });
    await main.click('#plain');
    await main.click('#file');
    await sleep(1500);
    assert.equal(main.url(), 'app://localhost/index.html');
    assert.equal(await main.evaluate(() => location.href), 'app://localhost/index.html');
    assert.ok(opener.opened().includes('https://example.com/plain'), 'a blocked remote link goes to the opener');
    assert.ok(!opener.opened().some((u) => u.startsWith('file:')), 'a file link is dropped');
    // A scripted navigation away is dropped too, and window.open is refused.
    await main.evaluate(() => {
      window.open('https://example.com/popup');
      location.href = 'https://example.com/script';
    });
    await sleep(1000);
    assert.equal(await main.evaluate(() => location.href), 'app://localhost/index.html');
    const opened = await app.invoke('main', 'opener|open_url', { url: 'file:///etc/passwd' });
    assert.equal(opened.ok, false);
  });
});
