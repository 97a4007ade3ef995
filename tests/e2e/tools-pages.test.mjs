import assert from 'node:assert/strict';
import path from 'node:path';
import { before, describe, it } from 'node:test';
import { artifactsDir, sharedApp, until } from './lib/harness.mjs';

const categories = {
  en: ['Office Helpers', 'Text Processing', 'Encoding Tools', 'Image Tools', 'File Tools', 'Everyday Utilities'],
  zh: ['办公辅助', '文字处理', '编码工具', '图片处理', '文件处理', '效率生活'],
};

describe('tools home and tool page', () => {
  let app;
  let main;

  sharedApp({ started: (s) => ({ app } = s) });

  before(async () => {
    main = await app.page('main');
  });

  for (const lang of ['zh', 'en']) {
    it(`lists the six categories and all 28 tools (${lang})`, async () => {
      await main.goto(`app://localhost/index.html?screen=tools&lang=${lang}`);
      await main.waitForSelector('.tool-card');
      const facts = await main.evaluate(() => ({
        groups: [...document.querySelectorAll('.tool-group')].map((g) => ({
          title: g.querySelector('.tool-group-head').textContent,
          tools: g.querySelectorAll('.tool-card').length,
        })),
        cards: document.querySelectorAll('.tool-card').length,
      }));
      assert.equal(facts.cards, 28);
      assert.deepEqual(facts.groups.map((g) => g.tools), [4, 5, 6, 4, 5, 4]);
      facts.groups.forEach((g, i) => assert.ok(g.title.includes(categories[lang][i]), `${g.title} names ${categories[lang][i]}`));
      await main.screenshot({ path: path.join(artifactsDir, `tools-home-${lang}.png`) });
    });
  }

  it('opens a tool page with its related tools', async () => {
    await main.goto('app://localhost/index.html?tool=base64&lang=en');
    await main.waitForSelector('.tool-stage');
    const page = await main.evaluate(() => ({
      name: document.querySelector('.stage-name')?.textContent,
      related: [...document.querySelectorAll('.related-tool-name')].map((e) => e.textContent),
    }));
    assert.equal(page.name, 'Base64 Codec');
    assert.ok(page.related.length > 0);
    assert.ok(!page.related.includes('Base64 Codec'));
    await main.click('.related-tool');
    await until(() => main.evaluate((first) => document.querySelector('.stage-name')?.textContent === first, page.related[0]), { what: 'the related tool opened' });
    await main.screenshot({ path: path.join(artifactsDir, 'tool-page-en.png') });
  });
});
