import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { describe, it } from 'node:test';
import { copyText } from './lib/clipboard.mjs';
import { sharedApp, until } from './lib/harness.mjs';
import { installStandInOpener } from './lib/opener.mjs';

const modeOf = (file) => fs.statSync(file).mode & 0o777;

describe('hostile local input, private data and a bounded exit', () => {
  let display;
  let folders;
  let opener;
  let app;
  const running = sharedApp({
    prepare: ({ folders: f }) => {
      opener = installStandInOpener(f.dir);
      // Without XDG_RUNTIME_DIR, and with the per-user temporary folder taken first by another
      // user (as root: a folder given to another uid; otherwise a link to somewhere else).
      const taken = path.join(f.tmp, `tavrin-${process.getuid()}`);
      if (process.getuid() === 0) {
        fs.mkdirSync(taken);
        fs.chownSync(taken, 4242, 4242);
      } else {
        fs.mkdirSync(path.join(f.tmp, 'elsewhere'));
        fs.symlinkSync(path.join(f.tmp, 'elsewhere'), taken);
      }
      return { env: { ...opener.env, XDG_RUNTIME_DIR: '', XDG_CACHE_HOME: path.join(f.home, '.cache') } };
    },
    started: (s) => ({ display, folders, app } = s),
  });

  it('keeps one instance without XDG_RUNTIME_DIR when another user took the temporary folder', async () => {
    const host = os.hostname().replace(/[^A-Za-z0-9._-]/g, '_') || 'localhost';
    const runtime = path.join(folders.home, '.cache', 'tavrin-toolbox', `run-${host}`);
    assert.ok(fs.existsSync(path.join(runtime, 'com.tavrin.toolbox.socket')), 'the socket is in the cache folder');
    assert.equal(modeOf(runtime), 0o700);
    // Started twice more: each hands over to the running instance and ends.
    assert.equal(await app.startAgain(), 0);
    assert.equal(await app.startAgain(), 0);
    assert.equal(app.proc.exitCode, null, 'the first instance runs on');
  });

  it('opens outside links on a user\'s click only, and no window leaves our pages', async () => {
    const main = await app.page('main');
    await main.evaluate(() => {
      window.__stayed = true;
      for (const [id, href, target] of [
        ['https', 'https://example.com/clicked', ''],
        ['mailto', 'mailto:someone@example.com', ''],
        ['tel', 'tel:+100200', ''],
        ['blank', 'http://example.com/new-tab', '_blank'],
        ['file', 'file:///etc/passwd', ''],
        ['scripted', 'https://example.com/scripted-click', ''],
        ['last', 'https://example.com/last', ''],
      ]) {
        const a = document.createElement('a');
        a.id = id;
        a.href = href;
        if (target) a.target = target;
        a.textContent = id;
        a.style.cssText = 'position:fixed;left:10px;z-index:99999;display:block;background:#fff';
        a.style.top = `${40 + 24 * document.querySelectorAll('a[style]').length}px`;
        document.body.appendChild(a);
      }
      const form = document.createElement('form');
      form.method = 'post';
      form.action = 'app://localhost/index.html';
      form.innerHTML = '<input name="q" value="x"><button id="post" type="submit">post</button>';
      form.style.cssText = 'position:fixed;left:200px;top:40px;z-index:99999;background:#fff';
      document.body.appendChild(form);
    });
    for (const id of ['https', 'mailto', 'tel', 'blank', 'file']) await main.click(`#${id}`);
    await until(() => opener.opened().length >= 4, { what: 'the four clicked links at the opener' });

    // Script navigations, a script's click, a form and about:blank: all dropped, none opened.
    await main.evaluate(() => document.getElementById('scripted').click());
    await main.evaluate(() => {
      location.href = 'https://example.com/script';
    });
    await main.evaluate(() => {
      location.href = 'about:blank';
    });
    await main.click('#post');
    await main.evaluate(() => {
      const form = document.createElement('form');
      form.action = 'https://example.com/form';
      document.body.appendChild(form);
      form.submit();
    });
    // The last click is handled after everything above.
    await main.click('#last');
    await until(() => opener.opened().includes('https://example.com/last'), { what: 'the last clicked link' });
    assert.deepEqual(opener.opened().sort(), [
      'http://example.com/new-tab',
      'https://example.com/clicked',
      'https://example.com/last',
      'mailto:someone@example.com',
      'tel:+100200',
    ]);
    assert.equal(await main.evaluate(() => location.href), 'app://localhost/index.html');
    assert.equal(await main.evaluate(() => window.__stayed), true, 'the page never navigated');
    assert.deepEqual(await app.invoke('main', 'greet', { name: 'still here' }), { ok: true, value: 'Hello, still here!' });

    // Our own pages still load: a query, back, a reload.
    main.evaluate(() => {
      location.href = 'app://localhost/index.html?from=script';
    }).catch(() => {});
    await until(() => main.url() === 'app://localhost/index.html?from=script', { what: 'the load with a query' });
    await main.goBack();
    await until(() => main.url() === 'app://localhost/index.html', { what: 'the way back' });
    await main.reload();
    await until(() => main.evaluate(() => window.__TAVRIN__ !== undefined), { what: 'the reloaded page' });
    assert.deepEqual(await app.invoke('main', 'greet', { name: 'reloaded' }), { ok: true, value: 'Hello, reloaded!' });

    // A script that disarms the page's guard still cannot leave the window blank: it comes back.
    main.evaluate(() => {
      window.__disarmed = true;
      Event.prototype.preventDefault = function () {};
      location.href = 'about:blank';
    }).catch(() => {});
    await until(
      async () =>
        main.url() === 'app://localhost/index.html' &&
        (await main.evaluate(() => window.__TAVRIN__ !== undefined && window.__disarmed === undefined)),
      { what: 'our page back in the window' },
    );
    assert.deepEqual(await app.invoke('main', 'greet', { name: 'back' }), { ok: true, value: 'Hello, back!' });
  });

  it('keeps the clipboard history private: a 0700 data folder and 0600 files', async () => {
    copyText(display, 'a private line');
    const history = path.join(folders.dataDir, 'clipboard.json');
    await until(() => fs.existsSync(history) && fs.readFileSync(history, 'utf8').includes('a private line'), {
      what: 'the copy in the history',
    });
    assert.equal(modeOf(folders.dataDir), 0o700);
    for (const name of ['clipboard.json', 'diag.log', 'hotkeys.json']) {
      assert.equal(modeOf(path.join(folders.dataDir, name)), 0o600, name);
    }
  });

  it('refuses to write into a FIFO, a socket or a device without blocking, and quits at once', async () => {
    await app.invoke('main', 'set_lang', { lang: 'zh' });
    const fifo = path.join(folders.dir, 'pipe');
    execFileSync('mkfifo', [fifo]);
    const socketPath = path.join(folders.dir, 'sock');
    const server = net.createServer().listen(socketPath);
    await new Promise((resolve) => server.once('listening', resolve));
    try {
      const refused = { ok: false, error: '写文件失败：not a regular file' };
      for (const target of [fifo, socketPath, '/dev/full']) {
        assert.deepEqual(await app.invoke('main', 'write_file_base64', { path: target, data: 'aGk=' }), refused, target);
      }
      // More at once than the pool has workers: every one answers.
      const main = await app.page('main');
      const answers = await main.evaluate(
        (p) => Promise.all(Array.from({ length: 24 }, () => window.__TAVRIN__.invoke('write_file_base64', { path: p, data: 'aGk=' }).catch(String))),
        fifo,
      );
      assert.ok(answers.every((a) => a === '写文件失败：not a regular file'), answers.join());
    } finally {
      server.close();
    }
    // A new file is still made; a path holding U+0000 is refused.
    const fresh = path.join(folders.dir, 'fresh.txt');
    assert.deepEqual(await app.invoke('main', 'write_file_base64', { path: fresh, data: 'aGk=' }), { ok: true, value: fresh });
    assert.equal(fs.readFileSync(fresh, 'utf8'), 'hi');
    assert.deepEqual(await app.invoke('main', 'write_file_base64', { path: `${fresh}\u0000.png`, data: 'aGk=' }), {
      ok: false,
      error: '写文件失败：Invalid argument',
    });
    assert.deepEqual(await app.invoke('main', 'fileops_probe', { path: `${fresh}\u0000.png` }), {
      ok: false,
      error: '读文件信息失败：Invalid argument',
    });

    // A hash of 256 GiB (holes) runs while the program is asked to quit.
    const huge = path.join(folders.dir, 'huge.bin');
    fs.closeSync(fs.openSync(huge, 'w'));
    fs.truncateSync(huge, 256 * 2 ** 30);
    const main = await app.page('main');
    await main.evaluate((p) => {
      window.__TAVRIN__.invoke('fileops_hash', { path: p }).catch(() => {});
    }, huge);
    const fdFolder = `/proc/${app.proc.pid}/fd`;
    await until(
      () => fs.readdirSync(fdFolder).some((fd) => {
        try {
          return fs.readlinkSync(path.join(fdFolder, fd)) === huge;
        } catch {
          return false;
        }
      }),
      { what: 'the hash to open the file' },
    );
    main.evaluate(() => window.__TAVRIN__.invoke('quit_app')).catch(() => {});
    assert.deepEqual(await app.waitExit(), { code: 0, signal: null });
    fs.rmSync(huge);
  });

  it('starts again after that quit, removing what interrupted saves left in the data folder', async () => {
    const leftovers = ['.clipboard.json.Ab12Cd', '.clipboard.json.zz99ZZ', '.ui-state.json.q1w2e3', '.hotkeys.json.000000'];
    for (const name of [...leftovers, '.notes.txt.Ab12Cd']) fs.writeFileSync(path.join(folders.dataDir, name), 'x'.repeat(4096));
    fs.chmodSync(folders.dataDir, 0o755);
    await running.restart();
    const left = fs.readdirSync(folders.dataDir);
    for (const name of leftovers) assert.ok(!left.includes(name), name);
    assert.ok(left.includes('.notes.txt.Ab12Cd'), 'a file not ours stays');
    assert.equal(modeOf(folders.dataDir), 0o700);
    const history = JSON.parse(fs.readFileSync(path.join(folders.dataDir, 'clipboard.json'), 'utf8'));
    assert.ok(JSON.stringify(history).includes('a private line'), 'the history survived the quit');
    const main = await app.page('main');
    main.evaluate(() => window.__TAVRIN__.invoke('quit_app')).catch(() => {});
    assert.deepEqual(await app.waitExit(), { code: 0, signal: null });
  });
});
