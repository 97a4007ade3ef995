import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { App, Display, artifactsDir, waitFor } from './lib/harness.mjs';

describe('start-up', () => {
  let display;
  let app;

  before(async () => {
    display = await Display.start();
    app = await App.launch(display);
  });

  after(async () => {
    await app?.cleanup();
    await display?.stop();
  });

  it('renders the main page from the embedded assets', async () => {
    const page = await app.page('main');
    await page.waitForSelector('#root > *');
    const facts = await page.evaluate(() => ({
      url: location.href,
      title: document.title,
      lang: document.documentElement.getAttribute('lang'),
      scripts: [...document.scripts].map((s) => new URL(s.src).pathname),
      sheets: document.styleSheets.length,
      icon: document.querySelector('link[rel="icon"]')?.getAttribute('href'),
      bg: getComputedStyle(document.body).backgroundColor,
    }));
    assert.equal(facts.url, 'app://localhost/index.html');
    assert.equal(facts.title, '岚舟工具箱');
    assert.match(facts.scripts[0], /^\/assets\/index-[\w-]+\.js$/);
    assert.equal(facts.sheets, 1);
    assert.equal(facts.icon, '/vessa.svg');
    assert.notEqual(facts.bg, 'rgba(0, 0, 0, 0)', 'the style sheet applies');
    const logo = await page.evaluate(() =>
      new Promise((resolve) => {
        const img = new Image();
        img.onload = () => resolve({ w: img.naturalWidth, h: img.naturalHeight });
        img.onerror = () => resolve(null);
        img.src = '/vessa.svg';
      }),
    );
    assert.deepEqual(logo, { w: 64, h: 64 });
    await page.screenshot({ path: path.join(artifactsDir, 'startup-main.png') });
  });

  it('shows the main window with its title and size, frameless', async () => {
    const ids = await waitFor(() => app.windowId('岚舟工具箱').filter((id) => app.isViewable(id)), {
      what: 'a visible main window',
    });
    assert.equal(ids.length, 1, 'only the main window of that title is mapped');
    const info = display.run('xwininfo', ['-id', ids[0]]);
    assert.match(info, /Width: 1280/);
    assert.match(info, /Height: 800/);
    // Centred on the 1920 x 1080 screen.
    assert.match(info, /Absolute upper-left X:\s+320/);
    assert.match(info, /Absolute upper-left Y:\s+140/);
  });

  it('builds the three satellites hidden', async () => {
    for (const label of ['ball', 'quick', 'ring']) {
      const page = await app.page(label);
      const state = await page.evaluate(() => ({ hash: location.hash, visibility: document.visibilityState }));
      assert.equal(state.hash, `#${label}`);
      assert.equal(state.visibility, 'hidden', `${label} is hidden`);
    }
    for (const title of ['岚舟快捷面板', '岚舟环形工具栏']) {
      for (const id of app.windowId(title)) assert.equal(app.isViewable(id), false, `${title} is not mapped`);
    }
  });

  it('keeps the web engine\'s reports off the console', async () => {
    const page = await app.page('main');
    // A drawn frame: the engine's GPU side has run.
    await page.screenshot({ path: path.join(artifactsDir, 'startup-drawn.png') });
    await waitFor(() => app.stderr.includes('[岚舟] 创建托盘失败: '), { what: 'the tray line' });
    const console = app.stdout + app.stderr;
    assert.doesNotMatch(console, /qt\.webenginecontext/);
    assert.doesNotMatch(console, /command_buffer_proxy/);
    // What is left is the program's own, besides what this test's set-up asks for: the sandbox
    // off (as root) and the debugging port.
    const setUp = [/^Sandboxing disabled by user\.$/, /^DevTools listening on ws:/, /^Remote debugging server started successfully\./];
    const others = console.split('\n').filter((line) => line.trim() !== '' && !line.startsWith('[岚舟] ') && !setUp.some((known) => known.test(line)));
    assert.deepEqual(others, []);
  });

  it('reports the ball size and the missing tray on the console', async () => {
    await waitFor(() => app.stderr.includes('[岚舟] 创建托盘失败: '), { what: 'the tray line' });
    assert.match(app.stderr, /\[岚舟\] 悬浮球实际尺寸: 64x64\n/);
    display.screenshot(path.join(artifactsDir, 'startup-screen.png'));
  });
});
