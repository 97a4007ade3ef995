import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { sharedApp, until } from './lib/harness.mjs';
import { installStandInOpener } from './lib/opener.mjs';

describe('command bridge', () => {
  let app;
  let opener;
  sharedApp({
    prepare: ({ folders }) => {
      opener = installStandInOpener(folders.dir);
      return { env: opener.env };
    },
    started: (s) => ({ app } = s),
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
    // Half a surrogate pair is a text with no UTF-8 form.
    const main = await app.page('main');
    const halfPair = await main.evaluate(() =>
      window.__TAVRIN__.invoke('greet', { name: `a${String.fromCharCode(0xd83d)}` }).then(() => 'answered', String),
    );
    assert.equal(halfPair, 'command arguments hold a text that is not valid Unicode');
  });

  it('gives failure texts in the language set by set_lang', async () => {
    await app.invoke('ring', 'set_lang', { lang: ' EN ' });
    assert.deepEqual(await app.invoke('main', 'ring_open_convert', { path: '/' }), {
      ok: false,
      error: 'This is not a file',
    });
    await app.invoke('ring', 'set_lang', { lang: 'zh' });
    assert.deepEqual(await app.invoke('main', 'ring_open_convert', { path: '/' }), { ok: false, error: '这不是一个文件' });
  });

  it('answers many overlapping calls exactly once each', async () => {
    const page = await app.page('main');
    const results = await page.evaluate(() =>
      Promise.all(Array.from({ length: 200 }, (_, i) => window.__TAVRIN__.invoke('greet', { name: String(i) }))),
    );
    assert.equal(results.length, 200);
    results.forEach((r, i) => assert.equal(r, `Hello, ${i}!`));
  });

  it('carries large answers whole, each read once by its own token', async () => {
    const main = await app.page('main');
    const out = await main.evaluate(async () => {
      const opened = [];
      const open = XMLHttpRequest.prototype.open;
      // Answer reads only: large arguments go the other way, as uploads.
      XMLHttpRequest.prototype.open = function (method, url, ...rest) {
        if (String(url).startsWith('app://localhost/.answer/')) opened.push(String(url));
        return open.call(this, method, url, ...rest);
      };
      const repeat = (unit, chars) => unit.repeat(Math.ceil(chars / unit.length)).slice(0, chars);
      const cases = [
        ['one megabyte of letters', 'a'.repeat(1024 * 1024)],
        ['text that JSON escapes', repeat('"\\\n\t\u0001\u2028\u2029/', 70000)],
        ['Chinese and emoji', repeat('岚舟工具箱😀ü', 40000)],
        ['just under the channel limit', 'x'.repeat(64 * 1024 - 20)],
        ['small', 'hi'],
      ];
      const results = [];
      try {
        for (const [what, name] of cases) {
          const before = opened.length;
          const answer = await window.__TAVRIN__.invoke('greet', { name });
          results.push({ what, same: answer === `Hello, ${name}!`, byToken: opened.length > before });
        }
        // A token is good for one read; a guessed one finds nothing.
        const reread = (url) =>
          new Promise((resolve) => {
            const xhr = new XMLHttpRequest();
            open.call(xhr, 'GET', url);
            xhr.onload = () => resolve(xhr.status);
            xhr.onerror = () => resolve('error');
            xhr.send();
          });
        const used = opened[0];
        return { results, used, again: await reread(used), guessed: await reread(`app://localhost/.answer/${'0'.repeat(32)}`) };
      } finally {
        XMLHttpRequest.prototype.open = open;
      }
    });
    assert.deepEqual(out.results, [
      { what: 'one megabyte of letters', same: true, byToken: true },
      { what: 'text that JSON escapes', same: true, byToken: true },
      { what: 'Chinese and emoji', same: true, byToken: true },
      { what: 'just under the channel limit', same: true, byToken: false },
      { what: 'small', same: true, byToken: false },
    ]);
    assert.match(out.used, /^app:\/\/localhost\/\.answer\/[0-9a-f]{32}$/);
    assert.notEqual(out.again, 200);
    assert.notEqual(out.guessed, 200);
  });

  it('hands answers and events to the page in the order they were sent, large answers included', async () => {
    const main = await app.page('main');
    const log = await main.evaluate(async () => {
      const t = window.__TAVRIN__;
      const log = [];
      const unlisten = await t.listen('test://order', (e) => {
        log.push(`event ${e.payload}`);
        // Code awaiting an answer runs before the next event, as for answers on the channel.
        queueMicrotask(() => log.push(`after event ${e.payload}`));
      });
      const big = 'b'.repeat(300 * 1024);
      const calls = [
        t.invoke('greet', { name: big }).then(() => log.push('large 1')),
        t.emit('test://order', 1).then(() => log.push('emitted 1')),
        t.invoke('greet', { name: 'small' }).then(() => log.push('small')),
        t.invoke('greet', { name: big }).then(() => log.push('large 2')),
        t.invoke('greet', { name: big }).then(() => log.push('large 3')),
        t.emit('test://order', 2).then(() => log.push('emitted 2')),
      ];
      await Promise.all(calls);
      unlisten();
      return log;
    });
    assert.deepEqual(log, [
      'large 1',
      'event 1',
      'after event 1',
      'emitted 1',
      'small',
      'large 2',
      'large 3',
      'event 2',
      'after event 2',
      'emitted 2',
    ]);
  });

  it('fails only the large answer whose read the page stopped, and answers what follows', async () => {
    const main = await app.page('main');
    const out = await main.evaluate(async () => {
      const t = window.__TAVRIN__;
      const open = XMLHttpRequest.prototype.open;
      const send = XMLHttpRequest.prototype.send;
      XMLHttpRequest.prototype.open = function (method, url, ...rest) {
        this.readsAnswer = String(url).startsWith('app://localhost/.answer/');
        return open.call(this, method, url, ...rest);
      };
      // The page stops its loads (window.stop()) while the answer is being read (the argument's
      // upload before it is left alone).
      XMLHttpRequest.prototype.send = function (...args) {
        if (!this.readsAnswer) return send.apply(this, args);
        XMLHttpRequest.prototype.open = open;
        XMLHttpRequest.prototype.send = send;
        const sent = send.apply(this, args);
        window.stop();
        return sent;
      };
      // A bound for a stalled bridge, not a speed target.
      const stalled = () => new Promise((resolve) => setTimeout(() => resolve('no answer'), 30000));
      const settled = (promise) => Promise.race([promise.then((value) => `answered ${value.length}`, (error) => `failed: ${error}`), stalled()]);
      return Promise.all([settled(t.invoke('greet', { name: 'a'.repeat(1 << 20) })), settled(t.invoke('greet', { name: 'after' }))]);
    });
    assert.deepEqual(out, ['failed: the answer could not be read', 'answered 13']);
    assert.deepEqual(await app.invoke('main', 'greet', { name: 'main' }), { ok: true, value: 'Hello, main!' });
  });

  it('refuses arguments nested deeper than 128 levels and stays up', async () => {
    const main = await app.page('main');
    const nested = (levels) => {
      let value = [];
      for (let i = 1; i < levels; i++) value = [value];
      return value;
    };
    const operations = (payload) => [
      ['event|emit', { event: 'deep', payload }],
      ['event|emit_to', { target: 'main', event: 'deep', payload }],
      ['event|listen', { event: payload }],
      ['greet', { name: payload }],
    ];
    // The page's own calls: the argument object is the first level.
    const own = await main.evaluate(async (levels, cases) => {
      const out = [];
      for (const n of levels) {
        let payload = [];
        for (let i = 1; i < n; i++) payload = [payload];
        for (const [name, template] of cases) {
          const args = Object.fromEntries(Object.entries(template).map(([k, v]) => [k, v === '__DEEP__' ? payload : v]));
          const answer = await window.__TAVRIN__.invoke(name, args).then(
            () => 'answered',
            (error) => String(error),
          );
          out.push([n, name, answer]);
        }
      }
      return out;
    }, [128, 10000, 1000000], operations('__DEEP__'));
    assert.equal(own.length, 12);
    for (const [levels, name, answer] of own) {
      assert.equal(answer, 'command arguments nest deeper than 128 levels', `${name} ${levels}`);
    }
    assert.deepEqual(await app.invoke('main', 'event|emit', { event: 'deep', payload: nested(127) }), { ok: true, value: null });

    // A hostile script hands the channel its own message text with the deep value spliced in.
    const hostile = await main.evaluate(async (levels, cases) => {
      const real = JSON.stringify;
      const out = [];
      const pending = [];
      for (const n of levels) {
        for (const [name, args] of cases) {
          const deep = '['.repeat(n) + ']'.repeat(n);
          JSON.stringify = (value, ...rest) => {
            const text = real(value, ...rest);
            return value && Array.isArray(value.args) && value.args[2] === args ? text.replace('"__DEEP__"', deep) : text;
          };
          let settled = false;
          let answer;
          try {
            answer = window.__TAVRIN__.invoke(name, args).then(
              () => 'answered',
              (error) => String(error),
            ).finally(() => { settled = true; });
          } finally {
            JSON.stringify = real;
          }
          if (n <= 1000) out.push([n, name, await answer]);
          else pending.push(() => settled);
        }
      }
      // Deeper than the channel's own reader allows, the message is dropped before it reaches
      // the backend: nothing runs, and later calls are answered as usual.
      await window.__TAVRIN__.invoke('greet', { name: 'after' });
      return { out, settled: pending.map((isSettled) => isSettled()) };
    }, [200, 1000, 100000], operations('__DEEP__'));
    assert.equal(hostile.out.length, 8);
    for (const [levels, name, answer] of hostile.out) {
      assert.equal(answer, 'command arguments nest deeper than 128 levels', `${name} ${levels}`);
    }
    assert.deepEqual(hostile.settled, [false, false, false, false]);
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
    await until(() => ball.evaluate(() => window.__seen.length > 0), { what: 'the event in the ball page' });
    assert.deepEqual(await ball.evaluate(() => window.__seen), ['settings']);
  });

  it('follows a language stored by another window, without reloading', async () => {
    const main = await app.page('main');
    const ring = await app.page('ring');
    await ring.evaluate(() => (window.__sameDocument = true));
    for (const [stored, lang] of [['en', 'en'], ['zh', 'zh-CN']]) {
      await main.evaluate((v) => localStorage.setItem('tavrin-lang', v), stored);
      await until(() => ring.evaluate((l) => document.documentElement.lang === l, lang), { what: `ring in ${lang}` });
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
      // Each navigation the page starts, and whether it was refused before it began.
      window.__navigations = [];
      window.navigation.addEventListener('navigate', (e) => window.__navigations.push({ url: e.destination.url, refused: e.defaultPrevented }));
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
    const navigations = () => main.evaluate(() => window.__navigations);
    await main.click('#blank');
    await until(() => opener.opened().includes('https://example.com/a?b=1'), { what: 'the opener' });
    // The clicks are handled in turn: once the later one reached the opener, the file link was dealt with.
    await main.click('#file');
    await main.click('#plain');
    await until(() => opener.opened().includes('https://example.com/plain'), { what: 'a blocked remote link at the opener' });
    assert.ok(!opener.opened().some((u) => u.startsWith('file:')), 'a file link is dropped');
    // A scripted navigation away is refused before it begins, and window.open is refused.
    await main.evaluate(() => {
      window.open('https://example.com/popup');
      location.href = 'https://example.com/script';
    });
    await until(async () => (await navigations()).length > 0, { what: 'the scripted navigation' });
    assert.deepEqual(await navigations(), [{ url: 'https://example.com/script', refused: true }]);
    assert.equal(main.url(), 'app://localhost/index.html');
    assert.equal(await main.evaluate(() => location.href), 'app://localhost/index.html');
    const opened = await app.invoke('main', 'opener|open_url', { url: 'file:///etc/passwd' });
    assert.equal(opened.ok, false);
  });
});
