// Two details of the look in the real app: a button clicked with the mouse shows no focus ring,
// not even after a key is pressed while it keeps focus, while focus moved by Tab shows it; and
// the quick panel's features menu keeps its items inside the card's padding, with its pause disc
// standing out from the card in both themes.
import assert from 'node:assert/strict';
import { before, describe, it } from 'node:test';
import { sharedApp, until } from './lib/harness.mjs';
import { geometry } from './lib/windows.mjs';

/**
 * The focused element of a page: whether it is the one marked `data-probe`, whether the browser
 * counts its focus as visible, and its outline.
 */
const focused = (page) =>
  page.evaluate(() => {
    const element = document.activeElement;
    if (!element || element === document.body) return null;
    return { marked: element.hasAttribute('data-probe'), visible: element.matches(':focus-visible'), outline: getComputedStyle(element).outlineStyle };
  });

describe('focus rings and the quick panel', () => {
  let display;
  let app;
  let main;
  let mainId;

  const xdo = (...args) => display.run('xdotool', args.map(String));

  /** Keys the main page has seen, counted by a listener put there for the test. */
  const keysSeen = () => main.evaluate(() => window.__keysSeen ?? 0);

  sharedApp({ started: (s) => ({ display, app } = s) });

  before(async () => {
    main = await app.page('main');
    await main.waitForSelector('.titlebar');
    // The quick panel follows the language that another window stores.
    await main.evaluate(() => {
      localStorage.setItem('tavrin-lang', 'en');
      window.addEventListener('keyup', () => (window.__keysSeen = (window.__keysSeen ?? 0) + 1), true);
    });
    mainId = await until(() => app.windowId('岚舟工具箱').find((id) => geometry(display, id).width === 1280), { what: 'the main window' });
  });

  it('shows no ring on a clicked button when a key is pressed after, and one when Tab moves focus', async () => {
    const box = await main.evaluate(() => {
      const button = document.querySelector('.titlebar button[aria-label="Maximize"], .titlebar button[aria-label="最大化"]');
      button.setAttribute('data-probe', '');
      const r = button.getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    });
    const g = geometry(display, mainId);
    xdo('mousemove', Math.round(g.x + box.x), Math.round(g.y + box.y), 'click', 1);
    await until(() => geometry(display, mainId).width === 1920, { what: 'the window maximized' });
    await until(async () => (await focused(main))?.marked, { what: 'the clicked button focused' });

    // A lone Shift makes the browser count the clicked button's focus as visible; no ring shows.
    const seen = await keysSeen();
    xdo('key', 'shift');
    await until(async () => (await keysSeen()) > seen, { what: 'the key seen by the page' });
    assert.deepEqual(await focused(main), { marked: true, visible: true, outline: 'none' });

    xdo('key', 'Tab');
    await until(async () => (await focused(main))?.marked === false, { what: 'focus moved by Tab' });
    const tabbed = await focused(main);
    assert.equal(tabbed.visible, true);
    assert.equal(tabbed.outline, 'solid', JSON.stringify(tabbed));
  });

  it('keeps the features menu inside the card’s padding, its pause disc clear of the card in both themes', async () => {
    await app.invoke('main', 'clipboard_set_enabled', { enabled: false });
    await main.evaluate(() => window.__TAVRIN__.invoke('window|close'));
    await until(() => app.windowId('岚舟工具箱').find((id) => geometry(display, id).width === 64 && geometry(display, id).viewable), { what: 'the ball' });
    const quickPage = await app.page('quick');
    const quickId = await until(() => app.windowId('岚舟快捷面板')[0], { what: 'the quick panel window' });

    for (const theme of ['light', 'dark']) {
      await main.evaluate((value) => localStorage.setItem('tavrin-theme', value), theme);
      await until(() => quickPage.evaluate((value) => document.documentElement.dataset.theme === value, theme), { what: `the ${theme} theme` });
      // The panel's look is checked here; the click that opens it is the ball's own tests' part.
      assert.equal((await app.invoke('ball', 'show_quick_panel')).ok, true);
      await until(() => geometry(display, quickId).viewable, { what: 'the quick panel' });
      await until(() => quickPage.evaluate(() => document.querySelector('.quick-item.is-recording .quick-chip')?.textContent === 'Resume recording'), {
        what: 'the resume item',
      });
      await until(() => quickPage.evaluate(() => document.getAnimations().every((a) => a.playState !== 'running')), { what: 'the items in place' });

      const look = await quickPage.evaluate(() => {
        const card = document.querySelector('.quick-card');
        const style = getComputedStyle(card);
        const box = card.getBoundingClientRect();
        const inner = {
          left: box.left + parseFloat(style.borderLeftWidth) + parseFloat(style.paddingLeft),
          right: box.right - parseFloat(style.borderRightWidth) - parseFloat(style.paddingRight),
        };
        const parts = Array.from(document.querySelectorAll('.quick-chip, .quick-disc'), (e) => {
          const r = e.getBoundingClientRect();
          return { text: e.textContent, left: r.left, right: r.right };
        });
        const disc = getComputedStyle(document.querySelector('.quick-item.is-recording .quick-disc'));
        const rgb = (text) => text.match(/rgba?\([^)]*\)/g).map((c) => c.match(/[\d.]+/g).slice(0, 3).map(Number));
        return { inner, parts, card: rgb(style.backgroundColor)[0], stops: rgb(disc.backgroundImage), icon: rgb(disc.color)[0] };
      });
      for (const part of look.parts) {
        assert.ok(part.left >= look.inner.left - 0.01 && part.right <= look.inner.right + 0.01, `${theme}: ${JSON.stringify(part)} inside ${JSON.stringify(look.inner)}`);
      }
      // WCAG contrast of the disc's colours against the card, and of its icon against the disc
      const luminance = (c) => {
        const [r, g, b] = c.map((v) => (v / 255 <= 0.03928 ? v / 255 / 12.92 : ((v / 255 + 0.055) / 1.055) ** 2.4));
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
      };
      const contrast = (a, b) => {
        const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
        return (hi + 0.05) / (lo + 0.05);
      };
      assert.equal(look.stops.length, 2, JSON.stringify(look));
      for (const stop of look.stops) {
        assert.ok(contrast(stop, look.card) >= 4.5, `${theme}: disc ${stop} on card ${look.card}: ${contrast(stop, look.card).toFixed(2)}`);
        assert.ok(contrast(stop, look.icon) >= 4.5, `${theme}: icon ${look.icon} on disc ${stop}: ${contrast(stop, look.icon).toFixed(2)}`);
      }

      await quickPage.evaluate(() => window.__TAVRIN__.invoke('hide_quick_panel'));
      await until(() => !geometry(display, quickId).viewable, { what: 'the quick panel hidden' });
    }
  });
});
