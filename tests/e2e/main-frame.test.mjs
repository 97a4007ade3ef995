// The main window's own frame in the real app: title bar drag and double click, the window
// buttons, the sidebar search, the settings page and the quit dialog.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, it } from 'node:test';
import { settleWithCopy } from './lib/clipboard.mjs';
import { artifactsDir, sharedApp, until } from './lib/harness.mjs';
import { geometry } from './lib/windows.mjs';

const shots = path.join(artifactsDir, 'main-frame');
fs.mkdirSync(shots, { recursive: true });

/**
 * Offers a text on the X clipboard the way another program does. xclip stays behind to serve
 * the selection until the next owner takes it, so its output is not waited for.
 */
function offerClipboard(display, text) {
  return new Promise((resolve, reject) => {
    const child = spawn('xclip', ['-selection', 'clipboard'], { env: display.env(), stdio: ['pipe', 'ignore', 'ignore'] });
    child.on('error', reject);
    child.on('exit', (code) => (code === 0 ? resolve() : reject(new Error(`xclip exited with ${code}`))));
    child.stdin.end(text);
  });
}

function windowBySize(app, width) {
  return until(
    () => app.windowId('岚舟工具箱').find((id) => new RegExp(`Width: ${width}\\n`).test(app.display.run('xwininfo', ['-id', id]))),
    { what: `the window ${width} wide` },
  );
}

/** Clicks a button of the page found by its accessible name, its text or its sidebar label, once the page shows it. */
function pressButton(page, label) {
  return until(
    () =>
      page.evaluate((wanted) => {
        const found = Array.from(document.querySelectorAll('button')).find(
          (b) =>
            b.getAttribute('aria-label') === wanted ||
            b.textContent.trim() === wanted ||
            b.querySelector('.side-item-label')?.textContent === wanted ||
            b.querySelector('.settings-choice-title')?.textContent === wanted,
        );
        if (!found) return false;
        found.click();
        return true;
      }, label),
    { what: `the button ${label}` },
  );
}

function titleOf(page) {
  return page.evaluate(() => document.querySelector('.titlebar-title')?.textContent);
}

function showsTitle(page, title) {
  return until(async () => (await titleOf(page)) === title, { what: `the title ${title}` });
}

async function typeSearch(page, text) {
  await page.click('.side-search input', { clickCount: 3 });
  await page.keyboard.press('Backspace');
  if (text) await page.keyboard.type(text);
}

describe('the main window frame', () => {
  let display;
  let app;
  let main;
  let mainId;

  const xdo = (...args) => display.run('xdotool', args.map(String));

  /** The screen point at the centre of an element of the main page. */
  async function screenPoint(selector) {
    const box = await main.evaluate((sel) => {
      const r = document.querySelector(sel).getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    }, selector);
    const g = geometry(display, mainId);
    return { x: Math.round(g.x + box.x), y: Math.round(g.y + box.y) };
  }

  async function shoot(name) {
    await main.screenshot({ path: path.join(shots, `${name}.png`) });
  }

  sharedApp({ started: (s) => ({ display, app } = s) });

  before(async () => {
    main = await app.page('main');
    await main.waitForSelector('.titlebar');
    mainId = await windowBySize(app, 1280);
    // The first language follows the machine's; the checks below read Chinese texts.
    await main.click('.sidebar nav[aria-label] ~ nav .side-item:last-of-type');
    await pressButton(main, '中文');
    await until(() => main.evaluate(() => document.documentElement.lang === 'zh-CN'), { what: 'the main page in Chinese' });
  });

  it('moves the window when the title bar is dragged', async () => {
    const start = geometry(display, mainId);
    const grip = await screenPoint('.titlebar-spacer');
    xdo('mousemove', grip.x, grip.y);
    xdo('mousedown', 1);
    // The page hands the move to the window manager once the held pointer has travelled a little.
    let step = 0;
    await until(
      () => {
        step += 1;
        xdo('mousemove', grip.x + 6 + step * 2, grip.y + 4 + step);
        return geometry(display, mainId).x !== start.x;
      },
      { interval: 50, what: 'the move to begin' },
    );
    xdo('mousemove', grip.x + 220, grip.y + 130);
    await until(
      () => {
        const now = geometry(display, mainId);
        return now.x - start.x > 150 && now.y - start.y > 80;
      },
      { what: 'the window to follow the pointer' },
    );
    xdo('mouseup', 1);
    const moved = geometry(display, mainId);
    assert.equal(moved.width, 1280);
    assert.equal(moved.height, 800);
  });

  it('toggles maximize on a double click of the title bar, and the button follows', async () => {
    const grip = await screenPoint('.titlebar-spacer');
    xdo('mousemove', grip.x, grip.y);
    xdo('click', '--repeat', 2, '--delay', 80, 1);
    await until(() => geometry(display, mainId).width === 1920, { what: 'the window to maximize' });
    await main.waitForSelector('[aria-label="还原窗口"]');
    await shoot('maximized-light-zh');

    const again = await screenPoint('.titlebar-spacer');
    xdo('mousemove', again.x, again.y);
    xdo('click', '--repeat', 2, '--delay', 80, 1);
    await until(() => geometry(display, mainId).width === 1280, { what: 'the window to restore' });
    await main.waitForSelector('[aria-label="最大化"]');
  });

  it('minimizes with the minimize button', async () => {
    const button = await screenPoint('[aria-label="最小化"]');
    xdo('mousemove', button.x, button.y);
    xdo('click', 1);
    await until(() => display.run('xprop', ['-id', mainId, 'WM_STATE']).includes('Iconic'), { what: 'the window to minimize' });
    assert.deepEqual(await app.invoke('main', 'show_main'), { ok: true, value: null });
    await until(() => geometry(display, mainId).viewable, { what: 'the window to come back' });
  });

  it('hides the main window and shows the ball with the close button', async () => {
    const button = await screenPoint('[aria-label="关闭"]');
    xdo('mousemove', button.x, button.y);
    xdo('click', 1);
    await until(() => !geometry(display, mainId).viewable, { what: 'the main window to hide' });
    // The ball's window exists once it has been shown.
    const ballId = await windowBySize(app, 64);
    await until(() => geometry(display, ballId).viewable, { what: 'the ball to show' });
    assert.equal(app.proc.exitCode, null);
    assert.deepEqual(await app.invoke('main', 'show_main'), { ok: true, value: null });
    await until(() => geometry(display, mainId).viewable && !geometry(display, ballId).viewable, {
      what: 'the main window back, the ball gone',
    });
  });

  it('narrows the clipboard and tools screens with the sidebar search', async () => {
    for (const text of ['alpha apple', 'beta banana']) {
      await offerClipboard(display, text);
      await until(
        async () => {
          const list = await app.invoke('main', 'clipboard_list');
          return list.ok && list.value.some((item) => item.text === text);
        },
        { what: `"${text}" in the history` },
      );
    }
    await pressButton(main, '剪贴板');
    await typeSearch(main, 'APPLE');
    await until(
      () =>
        main.evaluate(() => {
          const text = document.querySelector('.frame-content').innerText;
          return text.includes('alpha apple') && !text.includes('beta banana');
        }),
      { what: 'the clipboard screen to show only the matching record' },
    );
    assert.equal(await titleOf(main), '剪贴板');

    await pressButton(main, '工具库');
    await typeSearch(main, 'base');
    await until(
      async () =>
        JSON.stringify(await main.evaluate(() => Array.from(document.querySelectorAll('.tool-card-name'), (n) => n.textContent))) ===
        JSON.stringify(['Base64 编解码']),
      { what: 'only Base64 on the tools screen' },
    );
    await shoot('tools-search-light-zh');
    await typeSearch(main, '');
  });

  it('switches the language of every window and the theme of the main window from the settings page', async () => {
    const ring = await app.page('ring');
    const quick = await app.page('quick');
    await pressButton(main, '设置');
    await showsTitle(main, '设置');

    await pressButton(main, 'English');
    await until(() => main.evaluate(() => document.documentElement.lang === 'en'), { what: 'the main page in English' });
    await showsTitle(main, 'Settings');
    for (const page of [ring, quick]) {
      await until(() => page.evaluate(() => document.documentElement.lang === 'en' && document.body.innerText.length > 0), {
        what: 'another window in English',
      });
    }
    // The ring's labels may show a category's short name where the full one does not fit; its
    // sector's tooltip keeps the full one.
    assert.match(await ring.evaluate(() => document.body.innerText), /Click a tool to run it on the clipboard/);
    assert.match(await ring.evaluate(() => document.querySelector('.zmr-seg.outer title').textContent), /Office Helpers/);

    await pressButton(main, 'Dark');
    await until(() => main.evaluate(() => document.documentElement.dataset.theme === 'dark'), { what: 'the dark theme' });
    assert.equal(await main.evaluate(() => localStorage.getItem('tavrin-theme')), 'dark');
    await shoot('settings-dark-en');

    await pressButton(main, 'Light');
    await pressButton(main, '中文');
    await until(() => main.evaluate(() => document.documentElement.lang === 'zh-CN'), { what: 'the main page in Chinese' });
    await until(() => ring.evaluate(() => document.documentElement.lang === 'zh-CN'), { what: 'the ring page in Chinese' });
    assert.equal(await main.evaluate(() => document.documentElement.dataset.theme), 'light');
  });

  it('stops recording when the settings switch is turned off', async () => {
    await pressButton(main, '设置');
    await main.waitForSelector('[role="switch"][aria-checked="true"]');
    await main.click('[role="switch"][aria-checked="true"]');
    await until(async () => (await app.invoke('main', 'clipboard_enabled')).value === false, { what: 'recording to stop' });
    await main.waitForSelector('[role="switch"][aria-checked="false"][aria-label="开启剪贴板记录"]');

    const paused = 'gamma copied while paused';
    // The listener still sees the change and logs it; it only does not record it.
    const line = `clipboard: update got=${paused.length} suppress=false enabled=false`;
    const seen = app.diagLines(line).length;
    await offerClipboard(display, paused);
    await app.waitDiag(line, seen);
    assert.match(await main.evaluate(() => document.querySelector('.side-status').textContent), /记录已暂停/);
    await shoot('settings-paused-light-zh');

    await main.click('[role="switch"][aria-checked="false"]');
    await until(async () => (await app.invoke('main', 'clipboard_enabled')).value === true, { what: 'recording to resume' });
    // Recorded once resumed, the next copy comes after anything the paused one led to.
    await settleWithCopy(app, line, seen, 'delta copied after resuming');
    const list = await app.invoke('main', 'clipboard_list');
    assert.ok(list.ok);
    assert.equal(list.value.some((item) => item.text === paused), false);
  });

  it('renders every screen in both themes and languages', async () => {
    const views = [
      ['clipboard', '?screen=clipboard'],
      ['record', '?item=1'],
      ['tools', '?screen=tools'],
      ['tool-json', '?tool=json'],
      ['agent', '?screen=agent'],
      ['account', '?screen=account'],
      ['settings', '?screen=settings'],
    ];
    for (const lang of ['zh', 'en']) {
      for (const theme of ['light', 'dark']) {
        for (const [name, query] of views) {
          await main.goto(`app://localhost/index.html${query}&lang=${lang}&theme=${theme}`);
          await main.waitForSelector('.titlebar-title');
          await main.evaluate(() => document.fonts.ready);
          const overflow = await main.evaluate(() =>
            Array.from(document.querySelectorAll('.titlebar-title, .side-item-label, .settings-choice-title, .settings-row-label, .frame-btn'))
              .filter((el) => el.scrollWidth > el.clientWidth + 1)
              .map((el) => el.textContent),
          );
          assert.deepEqual(overflow, [], `${name} ${lang} ${theme}: clipped text`);
          const placeholderFits = await main.evaluate(() => {
            const input = document.querySelector('.side-search input');
            const probe = document.createElement('span');
            probe.style.cssText = `position:absolute;visibility:hidden;white-space:pre;font:${getComputedStyle(input).font}`;
            probe.textContent = input.placeholder;
            document.body.append(probe);
            const fits = probe.getBoundingClientRect().width <= input.clientWidth;
            probe.remove();
            return fits;
          });
          assert.ok(placeholderFits, `${lang}: the search placeholder is clipped`);
          await shoot(`${name}-${theme}-${lang}`);
        }
        await main.evaluate(() =>
          window.__TAVRIN__.emit('hotkey://done', { message: 'Result written back to the clipboard', ok: true, toolId: 'base64' }),
        );
        await main.waitForSelector('.frame-toast');
        await shoot(`toast-${theme}-${lang}`);
      }
    }
    // The drawer of a narrow window (the real window never gets this narrow; its page can).
    const session = await main.target().createCDPSession();
    await session.send('Emulation.setDeviceMetricsOverride', { width: 760, height: 600, deviceScaleFactor: 1, mobile: false });
    await main.goto('app://localhost/index.html?lang=zh');
    await main.waitForSelector('.titlebar-title');
    await pressButton(main, '打开导航');
    await until(() => main.evaluate(() => getComputedStyle(document.querySelector('.sidebar.is-open')).transform === 'none'), {
      what: 'the drawer open',
    });
    await shoot('drawer-light-zh');
    await session.send('Emulation.clearDeviceMetricsOverride');
    await main.goto('app://localhost/index.html');
    await main.waitForSelector('.titlebar-title');
  });

  it('resizes the window from its bottom-right corner', async () => {
    const start = geometry(display, mainId);
    const inside = { x: start.width - 4, y: start.height - 4 };
    assert.equal(await main.evaluate(({ x, y }) => document.elementFromPoint(x, y)?.dataset.resize, inside), 'SouthEast');
    const corner = { x: start.x + inside.x, y: start.y + inside.y };
    xdo('mousemove', corner.x, corner.y);
    xdo('mousedown', 1);
    let step = 0;
    await until(
      () => {
        step += 1;
        xdo('mousemove', corner.x - step * 3, corner.y - step * 2);
        return geometry(display, mainId).width !== start.width;
      },
      { interval: 50, what: 'the resize to begin' },
    );
    xdo('mousemove', corner.x - 200, corner.y - 120);
    await until(
      () => {
        const now = geometry(display, mainId);
        return start.width - now.width > 150 && start.height - now.height > 80 && now.x === start.x && now.y === start.y;
      },
      { what: 'the window to shrink towards the pointer' },
    );
    xdo('mouseup', 1);
  });

  it('quits with exit code 0 from the quit dialog', async () => {
    await pressButton(main, '设置');
    await pressButton(main, '退出岚舟');
    await main.waitForSelector('[role="dialog"][aria-label="退出确认"]');
    await shoot('quit-dialog-light-zh');
    await pressButton(main, '取消');
    await until(async () => (await main.$('[role="dialog"]')) === null, { what: 'the dialog to close' });
    await pressButton(main, '退出岚舟');
    await main.waitForSelector('[role="dialog"][aria-label="退出确认"]');
    // The page goes away with the process, so the click's own answer may never come.
    pressButton(main, '退出').catch(() => {});
    assert.deepEqual(await app.waitExit(), { code: 0, signal: null });
  });
});
