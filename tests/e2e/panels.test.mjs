import assert from 'node:assert/strict';
import path from 'node:path';
import { before, describe, it } from 'node:test';
import { artifactsDir, sharedApp, until } from './lib/harness.mjs';
import { copyText, historyTexts, readClipboard, settleWithCopy } from './lib/clipboard.mjs';

async function openTool(main, tool, query = 'lang=en') {
  await main.goto(`app://localhost/index.html?tool=${tool}&${query}`);
  await main.waitForSelector('.tool-stage');
}

const textOf = (main, selector) => main.$eval(selector, (element) => element.textContent);

describe('tool panels in the real app', () => {
  let display;
  let app;
  let main;

  sharedApp({ started: (s) => ({ display, app } = s) });

  before(async () => {
    main = await app.page('main');
  });

  it('binds a typed shortcut to base64 in the hotkey panel, and the key encodes the clipboard', async () => {
    await openTool(main, 'hotkey');
    await until(() => main.evaluate(() => document.querySelector('.field-label:not([for])')?.textContent === '0 bound'), { what: 'the empty binding list' });
    await main.select('select.hk-select', 'base64');
    await main.type('input.hk-input', 'ctrl + alt + b');
    await main.keyboard.press('Enter');
    await main.waitForSelector('.notice.is-ok');
    assert.equal(await textOf(main, '.notice.is-ok'), 'Base64 Codec is bound to Ctrl+Alt+B');
    assert.equal(await main.$eval('input.hk-input', (input) => input.value), '');
    assert.equal(await textOf(main, '.hk-row .hk-accel'), 'Ctrl+Alt+B');
    assert.equal(await textOf(main, '.hk-row .tag'), 'Active');

    copyText(display, 'hi');
    await until(() => readClipboard(display) === 'hi', { what: 'the copy' });
    display.run('xdotool', ['key', '--clearmodifiers', 'ctrl+alt+b']);
    await until(() => readClipboard(display) === 'aGk=', { what: 'the clipboard to be encoded' });
    await main.screenshot({ path: path.join(artifactsDir, 'panel-hotkey-light.png') });
  });

  it('refuses a shortcut it cannot read without asking the backend', async () => {
    await openTool(main, 'hotkey');
    await main.waitForSelector('.hk-row');
    await main.type('input.hk-input', 'Ctrl+F13');
    await main.click('.hk-entry .primary-btn');
    await main.waitForSelector('.notice.is-error');
    assert.equal(await textOf(main, '.notice.is-error'), 'Unrecognized key “F13”');
    const listed = (await app.invoke('main', 'hotkey_list')).value;
    assert.deepEqual(listed.map((binding) => binding.accelerator), ['Ctrl+Alt+B']);
  });

  it('copies a generated password to the clipboard without recording it', async () => {
    await openTool(main, 'password');
    const password = await textOf(main, 'output.enc-password');
    assert.match(password, /^[a-km-np-zA-HJ-NP-Z2-9]{16}$/);
    const written = 'clipboard: update got=16 suppress=true enabled=true';
    const seen = app.diagLines(written).length;
    await main.click('.actions .ghost-btn');
    await until(() => main.evaluate(() => document.querySelector('.actions .ghost-btn')?.textContent === 'Copied'), { what: 'the copied state' });
    assert.equal(readClipboard(display), password);

    // The listener takes changes in order: once a later copy is listed, the password would be too.
    await settleWithCopy(app, written, seen, 'marker after the password');
    assert.ok(!(await historyTexts(app)).includes(password), 'the password is not in the history');
  });

  const shots = [
    ['word-count', 'panel-word-count'],
    ['password', 'panel-password'],
    ['calc', 'panel-calc'],
    ['quick-launch', 'panel-quick-launch'],
    ['color', 'panel-color'],
  ];
  for (const theme of ['light', 'dark']) {
    it(`draws the panels in the ${theme} theme`, async () => {
      for (const [tool, name] of shots) {
        await openTool(main, tool, `lang=${theme === 'dark' ? 'zh' : 'en'}&theme=${theme}`);
        assert.equal(await main.evaluate(() => document.documentElement.dataset.theme), theme);
        if (tool === 'word-count') await main.type('.tool-stage textarea', '岚舟 Toolbox counts words.\n\nA second paragraph, 42.');
        if (tool === 'calc') {
          for (const key of ['2', '^', '1', '0']) {
            await main.evaluate((k) => [...document.querySelectorAll('.ut-key')].find((b) => b.textContent === k).click(), key);
          }
        }
        await main.screenshot({ path: path.join(artifactsDir, `${name}-${theme}.png`) });
      }
    });
  }
});
