import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, it } from 'node:test';
import { artifactsDir, sharedApp, until } from './lib/harness.mjs';

/** The file of a font family as fontconfig matches it. */
const fontFile = (family) => execFileSync('fc-match', ['-f', '%{file}', family]).toString();

/** Draws `text` in black on white into `file`. */
function renderText(file, text, family, pointSize) {
  execFileSync('convert', ['-background', 'white', '-fill', 'black', '-font', fontFile(family), '-pointsize', String(pointSize),
    `label:${text}`, '-bordercolor', 'white', '-border', '40', file]);
}

/** An ImageMagick fx expression evaluated at one pixel of `file`. */
const pixel = (file, expression) => Number(execFileSync('convert', [file, '-format', `%[fx:${expression}]`, 'info:']).toString());

/** Clicks the panel's button, link or labelled option whose caption is `name`. */
function clickCaption(page, name) {
  return page.evaluate((caption) => {
    const target = [...document.querySelectorAll('.tool-stage button, .tool-stage a, .tool-stage label')].find((one) => one.textContent === caption);
    if (!target) throw new Error(`nothing captioned ${caption}`);
    target.click();
  }, name);
}

/**
 * The file chooser that `open()` brings up in `page`. puppeteer waits for a chooser only once the
 * browser has answered that it intercepts them; a chooser opened before that answer has been
 * read would go unseen. A later round trip to the page is answered after it, so `open()` runs
 * once that is back.
 */
async function chooserOpenedBy(page, open) {
  const chooser = page.waitForFileChooser({ timeout: 30000 });
  try {
    await page.evaluate(() => true);
    await open();
  } catch (error) {
    chooser.catch(() => {});
    throw error;
  }
  return chooser;
}

describe('the image panels in the real app', () => {
  let display;
  let app;
  let main;
  let work;
  let downloads;

  sharedApp({ started: (s) => ({ display, app } = s) });

  before(async () => {
    main = await app.page('main');
    work = path.join(app.dir, 'work');
    downloads = path.join(app.home, 'Downloads');
    fs.mkdirSync(work);
  });

  async function openPanel(tool) {
    await main.goto(`app://localhost/index.html?tool=${tool}&lang=en`);
    await main.waitForSelector('.tool-stage input[type=file]');
  }

  async function choose(file) {
    const input = await main.$('.tool-stage input[type=file]');
    await input.uploadFile(file);
  }

  /** Waits until the diagnostic log says the download to `file` was saved. */
  async function savedDownload(file) {
    const line = `download: saved ${file}`;
    await until(() => app.diagLines().includes(line), {
      timeout: 30000,
      what: line,
    });
    return file;
  }

  const resultText = () => main.$eval('.tool-stage textarea', (area) => area.value);
  const resultLabel = () => main.$eval('.tool-stage textarea', (area) => area.closest('.field').querySelector('.field-label').textContent);

  it('reads the text of a rendered image in English and in Chinese, and marks a missing language', async () => {
    const english = path.join(work, 'english.png');
    renderText(english, 'Tavrin reads this line', 'DejaVu Sans', 36);
    await openPanel('ocr');
    await choose(english);
    await until(() => main.evaluate(() => document.querySelector('.file-pick-status')?.textContent === 'english.png'), { what: 'english.png picked' });
    await until(() => main.evaluate(() => document.querySelector('.ocr-preview img')?.complete), { what: 'the preview of english.png' });
    await clickCaption(main, 'English');
    await clickCaption(main, 'Recognize text');
    await until(() => main.evaluate(() => document.querySelector('.tool-stage textarea').value !== ''), { timeout: 60000, what: 'the English text' });
    assert.equal(await resultText(), 'Tavrin reads this line');
    assert.equal(await resultLabel(), 'Result (1 lines, en-US)');

    const chinese = path.join(work, 'chinese.png');
    renderText(chinese, '今天天气很好', 'Noto Sans CJK SC', 44);
    await choose(chinese);
    await until(() => main.evaluate(() => document.querySelector('.tool-stage textarea').value === ''), { what: 'the result cleared' });
    await clickCaption(main, 'Simplified Chinese');
    await clickCaption(main, 'Recognize text');
    await until(() => main.evaluate(() => document.querySelector('.tool-stage textarea').value !== ''), { timeout: 60000, what: 'the Chinese text' });
    assert.equal(await resultText(), '今天天气很好');
    assert.equal(await resultLabel(), 'Result (1 lines, zh-Hans-CN)');

    await clickCaption(main, 'Japanese');
    await clickCaption(main, 'Recognize text');
    await main.waitForSelector('.tool-stage .notice.is-error', { timeout: 60000 });
    assert.equal(await main.$eval('.tool-stage .notice.is-error', (n) => n.textContent), 'The "ja-JP" OCR language pack is not installed');
    await until(() => main.evaluate(() => [...document.querySelectorAll('.segmented-item')].some((b) => b.textContent === 'Japanese (not installed)')), { what: 'Japanese marked not installed' });
    await main.screenshot({ path: path.join(artifactsDir, 'panel-ocr.png') });
  });

  it('picks files with its own chooser in Chinese and in the dark theme, from the keyboard, and names the chosen file', async () => {
    const picture = path.join(work, '猫 photo.png');
    execFileSync('convert', ['-size', '40x30', 'xc:teal', picture]);
    const panels = [
      ['image-compress', '选择图片'],
      ['image-resize', '选择图片'],
      ['ocr', '选择图片'],
      ['file-hash', '选择文件（可多选）'],
    ];
    for (const [tool, label] of panels) {
      await main.goto(`app://localhost/index.html?tool=${tool}&lang=zh&theme=dark`);
      const button = await main.waitForSelector('.tool-stage .file-pick-btn');
      const look = await main.evaluate(() => {
        const btn = document.querySelector('.file-pick-btn');
        const style = getComputedStyle(btn);
        return {
          text: btn.textContent,
          status: document.querySelector('.file-pick-status')?.textContent ?? null,
          // The browser's own input takes no room and no focus.
          inputs: [...document.querySelectorAll('input[type=file]')].map((input) => input.getClientRects().length),
          font: style.fontFamily,
          color: style.color,
          background: style.backgroundColor,
        };
      });
      assert.deepEqual(
        { ...look, font: look.font.includes('serif') && !look.font.includes('sans-serif') },
        { text: label, status: null, inputs: [0], font: false, color: 'rgb(245, 245, 247)', background: 'rgb(28, 28, 30)' },
        tool,
      );
      // Tab from the page's start reaches the button; Enter opens the chooser.
      await main.evaluate(() => document.activeElement?.blur());
      for (let steps = 0; !(await button.evaluate((el) => el === document.activeElement)); steps += 1) {
        assert.ok(steps < 60, `Tab never reached the chooser of ${tool}`);
        await main.keyboard.press('Tab');
      }
      const chooser = await chooserOpenedBy(main, () => main.keyboard.press('Enter'));
      assert.equal(chooser.isMultiple(), tool === 'file-hash');
      await chooser.accept([picture]);
      await until(() => main.evaluate(() => document.querySelector('.file-pick-status.is-chosen')?.textContent === '猫 photo.png'), { what: `the chosen file named in ${tool}` });
      if (tool === 'image-compress') display.screenshot(path.join(artifactsDir, 'file-pick-zh-dark.png'));
    }
  });

  it('compresses to JPEG over white and to WebP keeping transparency, downloaded beside earlier results', async () => {
    // Left half opaque red, right half fully transparent.
    const source = path.join(work, 'half clear.png');
    execFileSync('convert', ['-size', '64x48', 'xc:none', '-fill', 'red', '-draw', 'rectangle 0,0 31,47', source]);
    await openPanel('image-compress');
    await choose(source);
    await main.waitForSelector('.image-figures');

    await clickCaption(main, 'Compress');
    await main.waitForSelector('.image-download');
    await clickCaption(main, 'Download');
    const jpeg = await savedDownload(path.join(downloads, 'half clear_compressed.jpg'));
    assert.ok(pixel(jpeg, 'p{48,24}.r') > 0.95 && pixel(jpeg, 'p{48,24}.g') > 0.95 && pixel(jpeg, 'p{48,24}.b') > 0.95, 'transparent became white');
    assert.ok(pixel(jpeg, 'p{8,24}.r') > 0.8 && pixel(jpeg, 'p{8,24}.g') < 0.2, 'red stays red');

    // The same download again never replaces the first.
    await clickCaption(main, 'Download');
    await savedDownload(path.join(downloads, 'half clear_compressed (1).jpg'));
    assert.ok(fs.existsSync(jpeg));

    await clickCaption(main, 'WebP (smaller, supports transparency)');
    await clickCaption(main, 'Compress');
    await until(() => main.evaluate(() => document.querySelector('.image-download')?.getAttribute('download') === 'half clear_compressed.webp'), { what: 'the WebP download offered' });
    await clickCaption(main, 'Download');
    const webp = await savedDownload(path.join(downloads, 'half clear_compressed.webp'));
    assert.equal(pixel(webp, 'p{48,24}.a'), 0, 'transparent stays transparent');
    assert.ok(pixel(webp, 'p{8,24}.a') > 0.95);
    await main.screenshot({ path: path.join(artifactsDir, 'panel-image-compress.png') });
  });

  it('resizes with the aspect ratio locked and downloads a PNG of the target size', async () => {
    const source = path.join(work, 'wide.png');
    execFileSync('convert', ['-size', '400x300', 'gradient:blue-yellow', source]);
    await openPanel('image-resize');
    await choose(source);
    await main.waitForSelector('.image-size-row input');
    const width = (await main.$$('.image-size-row input'))[0];
    await width.click({ clickCount: 3 });
    await width.type('100');
    await until(() => main.evaluate(() => document.querySelectorAll('.image-size-row input')[1].value === '75'), { what: 'the height kept in proportion' });
    await clickCaption(main, 'Generate');
    await main.waitForSelector('.image-download');
    await clickCaption(main, 'Download');
    const png = await savedDownload(path.join(downloads, 'wide_100x75.png'));
    assert.equal(execFileSync('identify', ['-format', '%m %w %h', png]).toString(), 'PNG 100 75');
  });
});
