// The clipboard screen of the main window against the real history: kinds, filters, the record
// view's copy-back (not recorded again), the Markdown export, and the clipboard panel.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, it } from 'node:test';
import { copyText, readClipboard, settleWithCopy } from './lib/clipboard.mjs';
import { artifactsDir, sharedApp, until } from './lib/harness.mjs';

const url = 'https://example.com/tavrin?clip=1';
const code = 'git commit -m "clip screen"';
const plain = 'Buy oat milk before Friday';

// The record view's fingerprint (32-bit FNV-1a over UTF-16 code units, "xxxx xxxx") of each
// text, worked out once with a separate Python snippet (offset 0x811c9dc5, prime 0x01000193,
// over the units of s.encode('utf-16-le')) that gives the published e40c292c for "a".
const fingerprints = new Map([
  [url, '9464 7a5d'],
  [code, '1afa 3264'],
  [plain, '758a dff0'],
]);

const sheetRows = (page) =>
  page.evaluate(() =>
    Array.from(document.querySelectorAll('.clip-sheet[aria-label="全部记录"] .clip-rows .clip-row'), (row) => [
      row.querySelector('.clip-row-text')?.textContent,
      row.querySelector('.clip-row-kind')?.textContent,
    ]),
  );

async function clickByText(page, selector, text) {
  const handles = await page.$$(selector);
  for (const handle of handles) {
    if ((await handle.evaluate((el) => el.textContent)) === text) return handle.click();
  }
  throw new Error(`no ${selector} reading ${text}`);
}

describe('clipboard screen', () => {
  let display;
  let app;
  let main;
  const dialogs = [];

  sharedApp({ started: (s) => ({ display, app } = s) });

  before(async () => {
    main = await app.page('main');
    await main.evaluate(() => localStorage.setItem('tavrin-lang', 'zh'));
    await main.reload();
    main = await app.page('main');
    main.on('dialog', (dialog) => dialogs.push(dialog.message()));
    await main.waitForSelector('.clip-sheet[aria-label="全部记录"]', { timeout: 15000 });
  });

  it('shows copied texts with their kinds, newest first', async () => {
    for (const [index, text] of [url, code, plain].entries()) {
      copyText(display, text);
      await until(async () => (await app.invoke('main', 'clipboard_list')).value.length === index + 1, {
        what: `record ${index + 1}`,
      });
    }
    const expected = [
      [plain, '文本'],
      [code, '代码'],
      [url, '链接'],
    ];
    await until(async () => JSON.stringify(await sheetRows(main)) === JSON.stringify(expected), {
      what: 'the three rows',
    });
    const recent = await main.evaluate(() =>
      Array.from(document.querySelectorAll('.clip-recent-card'), (card) => [
        card.querySelector('.clip-recent-kind')?.textContent,
        card.querySelector('.clip-recent-text')?.textContent,
      ]),
    );
    assert.deepEqual(recent, expected.map(([text, kind]) => [kind, text]));
    display.screenshot(path.join(artifactsDir, 'clipboard-screen.png'));
  });

  it('narrows the list by kind', async () => {
    await clickByText(main, '.clip-sheet .clip-filter', '链接');
    await until(async () => (await sheetRows(main)).length === 1, { what: 'the link filter' });
    assert.deepEqual(await sheetRows(main), [[url, '链接']]);
    await clickByText(main, '.clip-sheet .clip-filter', '代码');
    await until(async () => (await sheetRows(main))[0]?.[0] === code, { what: 'the code filter' });
    assert.equal((await sheetRows(main)).length, 1);
    await clickByText(main, '.clip-sheet .clip-filter', '全部');
    await until(async () => (await sheetRows(main)).length === 3, { what: 'all rows again' });
  });

  it('shows the fingerprint of each record', async () => {
    for (const [text, fingerprint] of fingerprints) {
      await clickByText(main, '.clip-sheet .clip-row-text', text);
      await until(async () => (await main.evaluate(() => document.querySelector('.clip-detail .clip-code')?.textContent)) === text, {
        what: `the record view of ${text}`,
      });
      const facts = await main.evaluate(() => Array.from(document.querySelectorAll('.clip-fact dd'), (dd) => dd.textContent));
      assert.equal(facts[2], fingerprint, text);
      await main.keyboard.press('Escape');
      await main.waitForSelector('.clip-sheet[aria-label="全部记录"]', { timeout: 10000 });
    }
  });

  it('copies a record back without recording it again', async () => {
    const before = (await app.invoke('main', 'clipboard_list')).value;
    await clickByText(main, '.clip-sheet .clip-row-text', code);
    await main.waitForSelector('.clip-detail', { timeout: 10000 });
    const facts = await main.evaluate(() => Array.from(document.querySelectorAll('.clip-fact dd'), (dd) => dd.textContent));
    assert.equal(facts[2], fingerprints.get(code));
    assert.equal(await main.evaluate(() => document.querySelector('.clip-code')?.textContent), code);

    // Another copy first, so that the copy-back really changes what the clipboard holds.
    copyText(display, 'something else');
    await until(async () => (await app.invoke('main', 'clipboard_list')).value.length === 4, { what: 'a fourth record' });
    const listed = (await app.invoke('main', 'clipboard_list')).value;
    const skipped = `clipboard: update got=${[...code].length} suppress=true enabled=true`;
    const seen = app.diagLines(skipped).length;

    await main.click('.clip-copy-morph');
    await until(async () => (await main.evaluate(() => document.querySelector('.clip-copy-morph')?.textContent)) === '已复制', {
      what: 'the done state',
    });
    await until(() => readClipboard(display) === code, { what: 'the text on the clipboard' });
    // Once the listener has seen the program's own write, a copy of an older record again moves
    // it to the front; recorded again, the copied-back record would be right behind it.
    await settleWithCopy(app, skipped, seen, plain);
    const after = (await app.invoke('main', 'clipboard_list')).value;
    assert.deepEqual(after.map((item) => item.text), [plain, ...listed.map((item) => item.text).filter((text) => text !== plain)]);
    assert.deepEqual(after.slice(1), listed.filter((item) => item.text !== plain));
    assert.equal(listed.length, before.length + 1);
    display.screenshot(path.join(artifactsDir, 'clipboard-record-view.png'));
  });

  it('exports the history as Markdown into the exports folder', async () => {
    await main.keyboard.press('Escape');
    await main.waitForSelector('.clip-sheet[aria-label="全部记录"]', { timeout: 10000 });
    const exportButton = await main.evaluateHandle(() =>
      Array.from(document.querySelectorAll('button')).find((button) => button.textContent?.trim() === '导出记录'),
    );
    assert.ok(exportButton.asElement(), 'the frame shows the export button');
    await exportButton.asElement().click();
    // The program's own notice in the page, closed from the keyboard.
    await main.waitForSelector('[role="alertdialog"]');
    const notice = await main.$eval('[role="alertdialog"] .dialog-text', (text) => text.textContent);
    display.screenshot(path.join(artifactsDir, 'clipboard-export-alert.png'));
    await main.keyboard.press('Enter');
    await main.waitForSelector('[role="alertdialog"]', { hidden: true });

    const folder = path.join(app.dataDir, 'exports');
    const files = fs.readdirSync(folder);
    assert.equal(files.length, 1);
    assert.match(files[0], /^records-\d{8}-\d{4}\.md$/);
    const text = fs.readFileSync(path.join(folder, files[0]), 'utf8');
    assert.match(text, /^# 岚舟 · 记录导出\n\n导出时间：\d{4}-\d\d-\d\d \d\d:\d\d\n记录条数：4\n\n---\n\n## 1\. /);
    for (const copied of [url, code, plain, 'something else']) assert.ok(text.includes(`\`\`\`text\n${copied}\n\`\`\``));
    assert.ok(text.endsWith('```\n'));
    assert.equal(notice, `已导出 4 条记录到：\n${path.join(folder, files[0])}`);
    // No browser dialog came up.
    assert.deepEqual(dialogs, []);
  });

  it('lists and searches the history in the clipboard panel', async () => {
    await main.evaluate(() => {
      location.search = '?tool=clipboard';
    });
    await until(async () => {
      main = await app.page('main');
      return main.evaluate(() => document.querySelectorAll('.clip-panel-row').length === 4);
    }, { what: 'the panel rows' });
    await main.type('.clip-panel-search input', '  OAT ');
    await until(
      () => main.evaluate(() => Array.from(document.querySelectorAll('.clip-panel-text'), (cell) => cell.textContent).join('|')),
      { what: 'a search result' },
    );
    assert.deepEqual(
      await main.evaluate(() => Array.from(document.querySelectorAll('.clip-panel-text'), (cell) => cell.textContent)),
      [plain],
    );
    display.screenshot(path.join(artifactsDir, 'clipboard-panel.png'));
  });

  it('follows a repeated copy, and a reload carries only the record that changed', async () => {
    await main.click('.clip-panel-search input', { clickCount: 3 });
    await main.keyboard.press('Backspace');
    const panelTexts = () => main.evaluate(() => Array.from(document.querySelectorAll('.clip-panel-text'), (cell) => cell.textContent));
    await until(async () => (await panelTexts()).length === 4, { what: 'all panel rows' });
    const listUpdate = async (known) => (await app.invoke('main', 'clipboard_list', { known })).value;
    const held = await listUpdate([]);
    assert.equal(held.items.filter((item) => typeof item === 'object').length, 4);

    copyText(display, url);
    await until(async () => (await panelTexts())[0] === url, { what: 'the repeated copy at the front' });
    const full = (await app.invoke('main', 'clipboard_list')).value;
    assert.deepEqual(await panelTexts(), full.map((item) => item.text));
    const next = await listUpdate(held.serials);
    assert.deepEqual(next.items.map((item) => (typeof item === 'number' ? held.items[item] : item)), full);
    assert.deepEqual(next.items.map((item) => typeof item), ['object', 'number', 'number', 'number']);
  });
});
