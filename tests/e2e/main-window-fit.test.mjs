// The main window's pages as a user meets them: the pages' questions and notices in the
// program's own dialogs, the settings and the tools home at every window size from the minimum up, the
// theme's scroll bars and focus ring, the quit dialog's keyboard trap and the one switch.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, it } from 'node:test';
import { copyText } from './lib/clipboard.mjs';
import { artifactsDir, sharedApp, until } from './lib/harness.mjs';

const shots = path.join(artifactsDir, 'main-window-fit');
fs.mkdirSync(shots, { recursive: true });

describe('the main window pages in the real app', () => {
  let display;
  let app;
  let main;
  let mainId;

  const shoot = (name) => main.screenshot({ path: path.join(shots, `${name}.png`) });

  async function open(query) {
    await main.goto(`app://localhost/index.html${query}`);
    await main.waitForSelector('.titlebar-title');
    await main.evaluate(() => document.fonts.ready);
  }

  /** Sizes the real window (logical pixels) and waits until the page has that viewport. */
  async function sizeWindow(width, height) {
    display.run('xdotool', ['windowsize', '--sync', mainId, width, height]);
    await until(() => main.evaluate((w, h) => window.innerWidth === w && window.innerHeight === h, width, height), {
      what: `a ${width} x ${height} viewport`,
    });
  }

  /** Clicks a button of the page by its text or accessible name. */
  function clickButton(label) {
    return main.evaluate((wanted) => {
      const found = Array.from(document.querySelectorAll('button')).find(
        (b) => b.getAttribute('aria-label') === wanted || b.textContent.trim() === wanted,
      );
      if (!found) throw new Error(`no button ${wanted}`);
      found.click();
    }, label);
  }

  const records = async () => (await app.invoke('main', 'clipboard_list')).value;

  sharedApp({ started: (s) => ({ display, app } = s) });

  before(async () => {
    main = await app.page('main');
    await main.waitForSelector('.titlebar');
    mainId = await until(
      () => app.windowId('岚舟工具箱').find((id) => /Width: 1280\n/.test(display.run('xwininfo', ['-id', id]))),
      { what: 'the main window' },
    );
  });

  /** The page's open dialog as the user sees it, or null. */
  const shownDialog = () =>
    main.evaluate(() => {
      const dialog = document.querySelector('[role="alertdialog"]');
      if (!dialog) return null;
      const colours = (el) => {
        const style = getComputedStyle(el);
        return `${style.color} on ${style.backgroundColor}`;
      };
      return {
        title: dialog.querySelector('.dialog-title').textContent,
        text: dialog.querySelector('.dialog-text').textContent,
        buttons: [...dialog.querySelectorAll('button')].map((b) => `${b.textContent}${b.classList.contains('is-danger') ? ' (danger)' : ''}`),
        focused: document.activeElement?.textContent,
        colours: colours(dialog),
        titleColour: getComputedStyle(dialog.querySelector('.dialog-title')).color,
      };
    });

  /** The theme's colours of the dialog: text on surface. */
  const themeColours = { light: 'rgb(29, 29, 31) on rgb(255, 255, 255)', dark: 'rgb(245, 245, 247) on rgb(28, 28, 30)' };

  it('asks the clear-all question in its own dark dialog: Enter and Escape cancel, the named action clears', async () => {
    copyText(display, 'a record worth keeping');
    await until(async () => (await records()).length === 1, { what: 'the record' });
    await open('?screen=settings&lang=zh&theme=dark');
    const question = {
      title: '清空全部记录',
      text: '清空全部剪贴板记录？删除后无法恢复。',
      buttons: ['取消', '清空全部记录 (danger)'],
      focused: '取消',
      colours: themeColours.dark,
      titleColour: 'rgb(245, 245, 247)',
    };
    for (const key of ['Return', 'Escape']) {
      await main.click('.settings-btn.is-danger');
      await main.waitForSelector('[role="alertdialog"]');
      assert.deepEqual(await shownDialog(), question, key);
      if (key === 'Return') display.screenshot(path.join(shots, 'confirm-zh-dark.png'));
      // Real keys, through the window.
      display.run('xdotool', ['key', key]);
      await main.waitForSelector('[role="alertdialog"]', { hidden: true });
      assert.equal(await main.evaluate(() => document.activeElement?.textContent), '清空全部记录', 'the focus is back on the button');
      assert.equal((await records()).length, 1, `${key} kept the records`);
    }
    // Cancel by mouse keeps them too; the named action clears them.
    await main.click('.settings-btn.is-danger');
    await main.waitForSelector('[role="alertdialog"]');
    await main.click('[role="alertdialog"] .dialog-btn:not(.is-danger)');
    await main.waitForSelector('[role="alertdialog"]', { hidden: true });
    assert.equal((await records()).length, 1);
    await main.click('.settings-btn.is-danger');
    await main.click('[role="alertdialog"] .dialog-btn.is-danger');
    await until(async () => (await records()).length === 0, { what: 'the history to be cleared' });
    await main.waitForSelector('[role="alertdialog"]', { hidden: true });
  });

  it('shows the export notice in its own light dialog in English', async () => {
    copyText(display, 'exported line');
    await until(async () => (await records()).length === 1, { what: 'the record' });
    await open('?screen=clipboard&lang=en&theme=light');
    await clickButton('Export');
    await main.waitForSelector('[role="alertdialog"]');
    const [file] = await until(() => {
      const files = fs.readdirSync(path.join(app.dataDir, 'exports'));
      return files.length > 0 && files;
    }, { what: 'the exported file' });
    assert.deepEqual(await shownDialog(), {
      title: 'Export',
      text: `Exported 1 items to:\n${path.join(app.dataDir, 'exports', file)}`,
      buttons: ['Close'],
      focused: 'Close',
      colours: themeColours.light,
      titleColour: 'rgb(29, 29, 31)',
    });
    display.screenshot(path.join(shots, 'alert-en-light.png'));
    display.run('xdotool', ['key', 'Return']);
    await main.waitForSelector('[role="alertdialog"]', { hidden: true });
  });

  it('never shows the browser\'s blocking boxes: a stray confirm answers Cancel at once, a stray alert shows nothing', async () => {
    await open('?screen=settings&lang=en&theme=light');
    assert.deepEqual(await main.evaluate(() => [window.confirm('Clear everything?'), window.alert('Hello')]), [false, null]);
    const diag = fs.readFileSync(path.join(app.dataDir, 'diag.log'), 'utf8');
    assert.match(diag, /^page: a browser confirm was not shown -> Cancel$/m);
    assert.match(diag, /^page: a browser alert was not shown$/m);
  });

  it('keeps every settings choice label on one line from the minimum window size up', async () => {
    const sizes = [
      [960, 640],
      [1100, 720],
      [1280, 800],
      [1600, 900],
    ];
    for (const [width, height] of sizes) {
      await sizeWindow(width, height);
      for (const lang of ['zh', 'en']) {
        await open(`?screen=settings&lang=${lang}&theme=light`);
        const faults = await main.evaluate(() => {
          const lineHeight = (el) => Number.parseFloat(getComputedStyle(el).lineHeight);
          const lines = (el) => Math.round(el.getBoundingClientRect().height / lineHeight(el));
          const found = [];
          for (const choice of document.querySelectorAll('.settings-choice')) {
            const title = choice.querySelector('.settings-choice-title');
            const desc = choice.querySelector('.settings-choice-desc');
            if (lines(title) !== 1 || title.scrollWidth > title.clientWidth) found.push(`title "${title.textContent}" on ${lines(title)} lines`);
            if (lines(desc) > 2) found.push(`"${desc.textContent}" on ${lines(desc)} lines`);
            if (choice.scrollWidth > choice.clientWidth) found.push(`"${title.textContent}" overflows`);
          }
          return found;
        });
        assert.deepEqual(faults, [], `${width} x ${height}, ${lang}`);
      }
    }
    await sizeWindow(960, 640);
    for (const theme of ['light', 'dark']) {
      await open(`?screen=settings&lang=en&theme=${theme}`);
      await shoot(`settings-960x640-en-${theme}`);
    }
  });

  it('wraps tool descriptions to at most two lines and gives the cards of a row one height', async () => {
    for (const [width, height] of [
      [960, 640],
      [1280, 800],
    ]) {
      await sizeWindow(width, height);
      for (const lang of ['en', 'zh']) {
        await open(`?screen=tools&lang=${lang}&theme=light`);
        const seen = await main.evaluate(() => {
          const found = [];
          let wrapped = 0;
          for (const grid of document.querySelectorAll('.tool-grid')) {
            const rows = new Map();
            for (const card of grid.querySelectorAll('.tool-card')) {
              const desc = card.querySelector('.tool-card-desc');
              const lineHeight = Number.parseFloat(getComputedStyle(desc).lineHeight);
              const lines = Math.round(desc.getBoundingClientRect().height / lineHeight);
              if (lines > 2) found.push(`"${desc.textContent}" on ${lines} lines`);
              if (lines === 2) wrapped += 1;
              if (desc.scrollWidth > desc.clientWidth) found.push(`"${desc.textContent}" cut sideways`);
              if (card.title !== desc.textContent) found.push(`tooltip of "${desc.textContent}"`);
              const top = Math.round(card.getBoundingClientRect().top);
              rows.set(top, [...(rows.get(top) ?? []), Math.round(card.getBoundingClientRect().height)]);
            }
            for (const heights of rows.values()) if (new Set(heights).size > 1) found.push(`a row of heights ${heights}`);
          }
          return { found, wrapped };
        });
        assert.deepEqual(seen.found, [], `${width} x ${height}, ${lang}`);
        if (lang === 'en' && width === 960) assert.ok(seen.wrapped > 0, 'no English description wraps at 960 px');
      }
    }
    await sizeWindow(960, 640);
    await open('?screen=tools&lang=en&theme=light');
    await shoot('tools-960x640-en-light');
  });

  it('shows an opened record beside the list, inside the window, from the minimum window size up', async () => {
    // More records than the window is tall.
    for (let n = (await records()).length; n < 24; n += 1) {
      copyText(display, `a record to open, number ${n}`);
      await until(async () => (await records()).length === n + 1, { what: `record ${n + 1}` });
    }
    for (const [width, height] of [
      [960, 640],
      [1280, 800],
    ]) {
      await sizeWindow(width, height);
      for (const lang of ['en', 'zh']) {
        await open(`?screen=clipboard&lang=${lang}&theme=light`);
        const rows = await main.$$('.clip-rows > .clip-row-sheet');
        const text = await rows[15].evaluate((row) => row.querySelector('.clip-row-text').textContent);
        await rows[15].click();
        await main.waitForSelector('.clip-detail');
        const seen = await main.evaluate(() => {
          const box = (el) => {
            const r = el.getBoundingClientRect();
            return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
          };
          return {
            detail: box(document.querySelector('.clip-detail')),
            list: box(document.querySelector('.clip-view .clip-sheet')),
            shown: document.querySelector('.clip-detail .clip-code').textContent,
            window: { width: window.innerWidth, height: window.innerHeight },
          };
        });
        const where = `${width} x ${height}, ${lang}: ${JSON.stringify(seen)}`;
        assert.equal(seen.shown, text, where);
        const { detail, list } = seen;
        const inside = detail.left >= 0 && detail.top >= 0 && detail.right <= seen.window.width && detail.bottom <= seen.window.height;
        assert.ok(inside, `the record inside the window at ${where}`);
        assert.ok(list.right <= detail.left && list.top < seen.window.height, `the list beside the record at ${where}`);
        await shoot(`record-view-${width}x${height}-${lang}`);
      }
    }
  });

  it('draws thin theme scroll bars and keeps their room whether the page scrolls or not', async () => {
    await sizeWindow(960, 640);
    const bars = {};
    for (const theme of ['light', 'dark']) {
      for (const [name, query] of [
        ['scrolling', '?screen=tools'],
        ['still', '?screen=agent'],
      ]) {
        await open(`${query}&lang=en&theme=${theme}`);
        bars[`${name}-${theme}`] = await main.evaluate(() => {
          const content = document.querySelector('.frame-content');
          return {
            scrolls: content.scrollHeight > content.clientHeight,
            bar: content.offsetWidth - content.clientWidth,
            width: content.clientWidth,
          };
        });
      }
      await open(`?screen=tools&lang=en&theme=${theme}`);
      await main.evaluate(() => document.querySelector('.frame-content').scrollBy(0, 200));
      // The screen as the X server shows it, scroll bar included.
      display.screenshot(path.join(shots, `scrolled-tools-${theme}.png`));
    }
    for (const theme of ['light', 'dark']) {
      assert.deepEqual(bars[`scrolling-${theme}`], { scrolls: true, bar: 10, width: bars[`still-${theme}`].width });
      assert.deepEqual(bars[`still-${theme}`], { scrolls: false, bar: 10, width: bars[`scrolling-${theme}`].width });
    }
  });

  it('rings keyboard focus in the content area with the theme’s colour', async () => {
    await sizeWindow(1280, 800);
    for (const theme of ['light', 'dark']) {
      await open(`?screen=tools&lang=en&theme=${theme}`);
      await main.click('.side-search input');
      let steps = 0;
      while (!(await main.evaluate(() => document.activeElement?.classList.contains('tool-card')))) {
        steps += 1;
        assert.ok(steps < 80, 'Tab never reached a tool card');
        await main.keyboard.press('Tab');
      }
      const ring = await main.evaluate(() => {
        const probe = document.createElement('span');
        probe.style.color = 'var(--focus-ring)';
        document.body.append(probe);
        const theme = getComputedStyle(probe).color;
        probe.remove();
        const style = getComputedStyle(document.activeElement);
        return { theme, color: style.outlineColor, style: style.outlineStyle, width: style.outlineWidth };
      });
      assert.deepEqual(ring, { theme: ring.theme, color: ring.theme, style: 'solid', width: '2px' }, theme);
      assert.notEqual(ring.theme, '');
      await shoot(`focus-ring-${theme}`);
    }
  });

  it('keeps Tab inside the quit dialog and gives the focus back to the button that opened it', async () => {
    await open('?screen=settings&lang=en&theme=light');
    await main.click('.settings-btn:not(.is-danger)');
    await main.waitForSelector('[role="dialog"]');
    const where = () =>
      main.evaluate(() => {
        const active = document.activeElement;
        return active?.closest('[role="dialog"]') ? `dialog:${active.textContent}` : `page:${active?.textContent ?? ''}`;
      });
    assert.equal(await where(), 'dialog:Cancel');
    const seen = [];
    for (let i = 0; i < 4; i += 1) {
      display.run('xdotool', ['key', 'Tab']);
      await until(async () => (await where()) !== seen.at(-1) || seen.length === 0, { what: 'the focus to move' });
      seen.push(await where());
    }
    assert.deepEqual(seen, ['dialog:Quit', 'dialog:Cancel', 'dialog:Quit', 'dialog:Cancel']);
    await shoot('quit-dialog-focus');
    display.run('xdotool', ['key', 'Escape']);
    await main.waitForSelector('[role="dialog"]', { hidden: true });
    assert.equal(await where(), 'page:Quit Tavrin');
  });

  it('shows one switch, one size and one colour, in the clipboard panel and on the settings page', async () => {
    const look = async () => {
      // The theme's colours fade in; read them once the switch's transitions have ended.
      await until(() => main.evaluate(() => {
        const el = document.querySelector('[role="switch"]');
        return el !== null && el.getAnimations({ subtree: true }).length === 0;
      }), { what: 'the switch to settle' });
      return main.$eval('[role="switch"]', (el) => {
        const style = getComputedStyle(el);
        const box = el.getBoundingClientRect();
        return { width: box.width, height: box.height, on: el.getAttribute('aria-checked'), background: style.backgroundColor };
      });
    };
    for (const theme of ['light', 'dark']) {
      await open(`?screen=settings&lang=en&theme=${theme}`);
      const settings = await look();
      await open(`?tool=clipboard&lang=en&theme=${theme}`);
      await main.waitForSelector('.tool-stage [role="switch"]');
      const panel = await look();
      assert.deepEqual(panel, settings, theme);
      assert.equal(settings.on, 'true');
    }
  });
});
