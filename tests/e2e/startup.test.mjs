import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import { artifactsDir, sharedApp, until } from './lib/harness.mjs';

describe('start-up', () => {
  let display;
  let app;

  sharedApp({ started: (s) => ({ display, app } = s) });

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

  it('draws the first screen\'s text in fonts its stacks name ahead of any family this desktop lacks', async () => {
    const page = await app.page('main');
    await page.waitForSelector('.side-item-label');
    // Each family the engine looks for and does not find costs a look-up at the first layout.
    const installed = new Set(
      display.run('fc-list', [':', 'family']).split('\n').flatMap((line) => line.split(',')).map((f) => f.trim()).filter(Boolean),
    );
    const generic = new Set(['system-ui', 'sans-serif', 'serif', 'monospace', 'ui-monospace']);
    // Latin and Chinese in both stacks, beside the first screen's own labels.
    await page.evaluate(() => {
      for (const [id, font] of [['fontProbeText', 'var(--font-text)'], ['fontProbeMono', 'var(--font-mono)']]) {
        const probe = document.createElement('div');
        probe.id = id;
        probe.style.fontFamily = font;
        probe.textContent = 'Clip 012 剪贴板';
        document.body.append(probe);
      }
    });
    const cdp = await page.target().createCDPSession();
    try {
      await cdp.send('DOM.enable');
      await cdp.send('CSS.enable');
      const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
      for (const selector of ['.titlebar-title', '.titlebar-sub', '.side-item-label', '#fontProbeText', '#fontProbeMono']) {
        const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
        assert.ok(nodeId, `${selector} is on the first screen`);
        const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
        const { computedStyle } = await cdp.send('CSS.getComputedStyleForNode', { nodeId });
        const stack = computedStyle
          .find((p) => p.name === 'font-family')
          .value.split(',')
          .map((f) => f.trim().replace(/^"|"$/g, ''));
        assert.ok(fonts.length > 0, `${selector} draws text`);
        for (const { familyName } of fonts) {
          const at = stack.indexOf(familyName);
          assert.ok(at >= 0, `${selector} is drawn in ${familyName}, which its stack names (${stack.join(', ')})`);
          const missing = stack.slice(0, at).filter((f) => !generic.has(f) && !installed.has(f));
          assert.deepEqual(missing, [], `${selector}: looked for before ${familyName}`);
        }
      }
    } finally {
      await cdp.detach();
      await page.evaluate(() => document.querySelectorAll('#fontProbeText, #fontProbeMono').forEach((e) => e.remove()));
    }
  });

  it('shows the main window with its title and size, frameless', async () => {
    const ids = await until(() => app.windowId('岚舟工具箱').filter((id) => app.isViewable(id)), {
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

  it('starts loading the satellites\' pages only once the main page has painted its first content', async () => {
    const main = await app.page('main');
    const painted = await until(
      () =>
        main.evaluate(() => {
          const p = performance.getEntriesByName('first-contentful-paint')[0];
          return p ? performance.timeOrigin + p.startTime : null;
        }),
      { what: 'the main page\'s first contentful paint' },
    );
    for (const label of ['ball', 'quick', 'ring']) {
      const started = await (await app.page(label)).evaluate(() => performance.timeOrigin);
      assert.ok(started > painted, `${label} started ${started - painted} ms after the main page's first paint`);
    }
  });

  it('loads the libraries of text recognition and 7z extraction only when first used', async () => {
    for (const label of ['main', 'ball', 'quick', 'ring']) {
      const page = await app.page(label);
      await until(() => page.evaluate(() => document.readyState === 'complete'), { what: `the ${label} page loaded` });
    }
    const maps = fs.readFileSync(`/proc/${app.proc.pid}/maps`, 'utf8');
    assert.match(maps, /libQt6WebEngineCore/, 'the maps list the libraries loaded');
    for (const library of ['libarchive', 'libtesseract', 'liblept']) assert.doesNotMatch(maps, new RegExp(library));
  });

  it('keeps the web engine\'s reports off the console', async () => {
    const page = await app.page('main');
    // A drawn frame: the engine's GPU side has run.
    await page.screenshot({ path: path.join(artifactsDir, 'startup-drawn.png') });
    await until(() => app.stderr.includes('[岚舟] 创建托盘失败: '), { what: 'the tray line' });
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
    await until(() => app.stderr.includes('[岚舟] 创建托盘失败: '), { what: 'the tray line' });
    assert.match(app.stderr, /\[岚舟\] 悬浮球实际尺寸: 64x64\n/);
    display.screenshot(path.join(artifactsDir, 'startup-screen.png'));
  });
});
