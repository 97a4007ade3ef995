import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { App, Display, artifactsDir, waitFor } from './lib/harness.mjs';
import { copyText, readClipboard } from './lib/clipboard.mjs';

async function history(app) {
  const r = await app.invoke('main', 'clipboard_list');
  assert.equal(r.ok, true, r.error);
  return r.value.map((item) => item.text);
}

async function openTool(main, tool, query = 'lang=en') {
  await main.goto(`app://localhost/index.html?tool=${tool}&${query}`);
  await main.waitForSelector('.tool-stage');
}

const textOf = (main, selector) => main.$eval(selector, (element) => element.textContent);

describe('tool panels in the real app', () => {
  let display;
  let app;
  let main;

  before(async () => {
    display = await Display.start();
    app = await App.launch(display);
    main = await app.page('main');
  });

  after(async () => {
    await app?.cleanup();
    await display?.stop();
  });

  it('binds a typed shortcut to base64 in the hotkey panel, and the key encodes the clipboard', async () => {
    await openTool(main, 'hotkey');
    await main.waitForFunction(() => document.querySelector('.field-label:not([for])')?.textContent === '0 bound');
    await main.select('select.hk-select', 'base64');
    await main.type('input.hk-input', 'ctrl + alt + b');
    await main.keyboard.press('Enter');
    await main.waitForSelector('.notice.is-ok');
    assert.equal(await textOf(main, '.notice.is-ok'), 'Base64 Codec is bound to Ctrl+Alt+B');
    assert.equal(await main.$eval('input.hk-input', (input) => input.value), '');
    assert.equal(await textOf(main, '.hk-row .hk-accel'), 'Ctrl+Alt+B');
    assert.equal(await textOf(main, '.hk-row .tag'), 'Active');

    copyText(display, 'hi');
    await waitFor(() => readClipboard(display) === 'hi', { what: 'the copy' });
    display.run('xdotool', ['key', '--clearmodifiers', 'ctrl+alt+b']);
    await waitFor(() => readClipboard(display) === 'aGk=', { what: 'the clipboard to be encoded' });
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
    await main.click('.actions .ghost-btn');
    await main.waitForFunction(() => document.querySelector('.actions .ghost-btn')?.textContent === 'Copied');
    assert.equal(readClipboard(display), password);

    // The listener takes changes in order: once a later copy is listed, the password would be too.
    copyText(display, 'marker after the password');
    await waitFor(async () => (await history(app))[0] === 'marker after the password', { what: 'the marker in the history' });
    assert.ok(!(await history(app)).includes(password), 'the password is not in the history');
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
