import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import { standInPort } from '../standin-service/address.mjs';
import { startStandIn } from '../standin-service/server.mjs';
import { App, Display, sharedApp, until } from './lib/harness.mjs';

function mainWindowId(app) {
  return until(
    () => app.windowId('岚舟工具箱').find((id) => /Width: 1280/.test(app.display.run('xwininfo', ['-id', id]))),
    { what: 'the main window' },
  );
}

function ballWindowId(app) {
  return until(
    () => app.windowId('岚舟工具箱').find((id) => /Width: 64\n/.test(app.display.run('xwininfo', ['-id', id]))),
    { what: 'the ball window' },
  );
}

async function closeMain(app) {
  const main = await app.page('main');
  await main.evaluate(() => window.__TAVRIN__.invoke('window|close'));
}

describe('main window lifecycle and second starts', () => {
  let display;
  let app;
  sharedApp({ started: (s) => ({ display, app } = s) });

  it('hides the main window on close and shows the ball instead', async () => {
    const mainId = await mainWindowId(app);
    assert.ok(app.isViewable(mainId));
    await closeMain(app);
    await until(() => !app.isViewable(mainId), { what: 'the main window to hide' });
    const ballId = await ballWindowId(app);
    await until(() => app.isViewable(ballId), { what: 'the ball to show' });
    const diag = fs.readFileSync(path.join(app.dataDir, 'diag.log'), 'utf8');
    assert.match(diag, /^main: CloseRequested -> hide main$/m);
    assert.equal(app.proc.exitCode, null, 'the process runs on');
  });

  it('brings the main window back on a second start, which exits', async () => {
    const mainId = await mainWindowId(app);
    const ballId = await ballWindowId(app);
    assert.equal(await app.startAgain([]), 0);
    await until(() => app.isViewable(mainId), { what: 'the main window to come back' });
    await until(() => !app.isViewable(ballId), { what: 'the ball to hide' });
  });

  it('delivers a deep link of a second start to the pages, and keeps it pending once', async () => {
    const main = await app.page('main');
    await main.evaluate(() => {
      window.__links = [];
      return window.__TAVRIN__.listen('tavrin://auth-callback', (e) => window.__links.push(e.payload));
    });
    assert.equal(await app.startAgain(['TAVRIN://auth-callback?state=x%41 y']), 0);
    await until(() => main.evaluate(() => window.__links.length === 1), { what: 'the auth callback' });
    const expected = 'tavrin://auth-callback?state=x%41%20y';
    assert.deepEqual(await main.evaluate(() => window.__links), [expected]);
    assert.deepEqual(await app.invoke('main', 'pending_deep_link'), { ok: true, value: expected });
    assert.deepEqual(await app.invoke('main', 'pending_deep_link'), { ok: true, value: null });
    // Two arguments, or another scheme: no link. The running instance hands a start's link on
    // before it takes the next call, and the page hears events and answers in the order sent.
    assert.equal(await app.startAgain(['tavrin://auth-callback?state=y', 'extra']), 0);
    assert.equal(await app.startAgain(['https://example.com/']), 0);
    assert.deepEqual(await app.invoke('main', 'pending_deep_link'), { ok: true, value: null });
    assert.deepEqual(await main.evaluate(() => window.__links), [expected]);
  });

  it('registers the tavrin scheme so that xdg-open reaches the running instance', async () => {
    const entry = path.join(app.home, '.local', 'share', 'applications', 'tavrin-toolbox.desktop');
    assert.match(fs.readFileSync(entry, 'utf8'), /^MimeType=x-scheme-handler\/tavrin;$/m);
    const mimeapps = fs.readFileSync(path.join(app.home, '.config', 'mimeapps.list'), 'utf8');
    assert.match(mimeapps, /^x-scheme-handler\/tavrin=tavrin-toolbox\.desktop$/m);
    const main = await app.page('main');
    await main.evaluate(() => (window.__links = []));
    display.run('xdg-open', ['tavrin://auth-callback?state=opened'], {
      env: {
        HOME: app.home,
        XDG_RUNTIME_DIR: app.runtime,
        TMPDIR: app.tmp,
        XDG_CONFIG_HOME: path.join(app.home, '.config'),
        XDG_DATA_HOME: path.join(app.home, '.local', 'share'),
        QTWEBENGINE_DISABLE_SANDBOX: '1',
      },
    });
    await until(() => main.evaluate(() => window.__links.length === 1), { what: 'the link through xdg-open' });
    assert.deepEqual(await main.evaluate(() => window.__links), ['tavrin://auth-callback?state=opened']);
  });

  it('ends with exit code 0 on quit_app', async () => {
    const main = await app.page('main');
    main.evaluate(() => window.__TAVRIN__.invoke('quit_app')).catch(() => {});
    assert.deepEqual(await app.waitExit(), { code: 0, signal: null });
  });
});

describe('start with a deep link', () => {
  it('keeps the launch link pending for the first page that asks: the main window\'s, as it starts', async () => {
    // The main window's page asks for the link when it starts, just before it loads the account
    // from the (stand-in) service; its request there shows that the page has asked.
    const standIn = await startStandIn({ port: standInPort });
    let display;
    let app;
    try {
      display = await Display.start();
      app = await App.launch(display, { args: ['tavrin://auth-callback?state=launch'] });
      await until(() => standIn.requests.length > 0, { what: "the main window page's start" });
      // Asked through the same page's channel after the page's own request: the link is gone.
      assert.deepEqual(await app.invoke('main', 'pending_deep_link'), { ok: true, value: null });
    } finally {
      await app?.cleanup();
      await display?.stop();
      await standIn.close();
    }
  });
});

describe('ending on a signal', () => {
  // Ctrl+C in a terminal signals the whole foreground process group (the web engine's helpers
  // too); `kill` signals the program alone.
  for (const [signal, whom] of [
    ['SIGINT', 'group'],
    ['SIGTERM', 'process'],
  ]) {
    it(`quits cleanly on ${signal} to the ${whom}, as from the tray`, async () => {
      let display;
      let app;
      try {
        display = await Display.start();
        app = await App.launch(display);
        const main = await app.page('main');
        await main.waitForSelector('.titlebar');
        process.kill(whom === 'group' ? -app.proc.pid : app.proc.pid, signal);
        assert.deepEqual(await app.waitExit(15000), { code: 0, signal: null });
        const diag = fs.readFileSync(path.join(app.dataDir, 'diag.log'), 'utf8');
        assert.match(diag, new RegExp(`^exit: ${signal} -> quit$`, 'm'));
        assert.doesNotMatch(app.stderr, /X11 connection broke/);
      } finally {
        await app?.cleanup();
        await display?.stop();
      }
    });
  }
});
