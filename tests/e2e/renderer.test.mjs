import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import { sharedApp, until } from './lib/harness.mjs';

const labels = ['main', 'ball', 'quick', 'ring'];

/** The ids of the renderer processes, as the web engine itself lists them. */
async function renderers(app) {
  const session = await app.browser.target().createCDPSession();
  try {
    const { processInfo } = await session.send('SystemInfo.getProcessInfo');
    return processInfo.filter((p) => p.type === 'renderer').map((p) => p.id);
  } finally {
    await session.detach();
  }
}

/** The ids of the page targets the web engine lists now. */
async function pageTargets(app) {
  const list = await (await fetch(`http://127.0.0.1:${app.port}/json/list`)).json();
  return list.filter((t) => t.type === 'page').map((t) => t.id);
}

describe('renderer recovery', () => {
  let app;

  sharedApp({ started: (s) => ({ app } = s) });

  it('reloads every page when the shared renderer is killed', async () => {
    for (const label of labels) {
      assert.deepEqual(await app.invoke(label, 'greet', { name: label }), { ok: true, value: `Hello, ${label}!` });
      const page = await app.page(label);
      await page.evaluate(() => {
        window.__beforeKill = true;
      });
    }
    const rendererBefore = await renderers(app);
    assert.equal(rendererBefore.length, 1, `one renderer for the four windows: ${rendererBefore}`);
    const oldPages = await pageTargets(app);
    process.kill(rendererBefore[0], 'SIGKILL');

    // Every window gets a fresh page in place of the one that went with the renderer.
    await until(
      async () => {
        const pages = await pageTargets(app);
        return pages.length === labels.length && pages.every((id) => !oldPages.includes(id));
      },
      { timeout: 60000, what: 'four pages in place of the old ones' },
    );
    for (const label of labels) {
      await until(
        async () => {
          const answer = await app.invoke(label, 'greet', { name: label });
          return answer.ok && answer.value === `Hello, ${label}!`;
        },
        { timeout: 60000, what: `the ${label} page to answer again` },
      );
      const page = await app.page(label);
      assert.equal(await page.evaluate(() => window.__beforeKill === undefined), true, `${label} was loaded again`);
    }
    const rendererAfter = await renderers(app);
    assert.equal(rendererAfter.length, 1);
    assert.notEqual(rendererAfter[0], rendererBefore[0]);
    assert.equal(app.proc.exitCode, null, 'the toolbox runs on');

    const diag = fs.readFileSync(path.join(app.dataDir, 'diag.log'), 'utf8');
    const lines = diag.split('\n').filter((line) => line.startsWith('renderer: '));
    assert.deepEqual(lines, ['renderer: ended killed -> reload']);
  });
});
