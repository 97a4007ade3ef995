// Ring page benchmark, on the real app under Xvfb: from the Ctrl+` key press to the ring page
// having taken the new showing (its seq changed in the page), median of RUNS. Reference, in the
// same run and alternated with it: from a plain key press to the keydown in the same shown and
// focused ring page, the same road from xdotool to a page without the showing.
import fs from 'node:fs';
import { performance } from 'node:perf_hooks';
import { App, Display, until } from '../../tests/e2e/lib/harness.mjs';
import { median } from '../lib/report.mjs';

const runs = Math.max(15, Number(process.env.RUNS ?? 21));
const targetMs = 200;
const now = () => performance.timeOrigin + performance.now();

const display = await Display.start();
const folders = await App.prepare();
let app;
try {
  app = await App.launch(display, { folders });
  const ring = await app.page('ring');
  await ring.waitForSelector('.zmr-page');
  await ring.evaluate(() => {
    const page = document.querySelector('.zmr-page');
    const stamp = () => performance.timeOrigin + performance.now();
    window.__bench = { reset: null, key: null };
    new MutationObserver(() => {
      if (window.__bench.reset === null) window.__bench.reset = stamp();
    }).observe(page, { attributes: true, attributeFilter: ['data-seq'] });
    window.addEventListener('keydown', (event) => {
      if (event.key === 'x' && window.__bench.key === null) window.__bench.key = stamp();
    });
  });
  const visible = async () => (await app.invoke('ring', 'ring_status')).value.visible;
  const arm = () => ring.evaluate(() => (window.__bench = { reset: null, key: null }));

  const shows = [];
  const keys = [];
  for (let run = 0; run < runs + 2; run += 1) {
    await arm();
    display.run('xdotool', ['mousemove', String(600 + (run % 5) * 40), '500']);
    const pressed = now();
    display.run('xdotool', ['key', 'ctrl+grave']);
    const reset = await until(() => ring.evaluate(() => window.__bench.reset), { what: 'the page reset' });
    await until(visible, { what: 'the ring shown' });

    // The reference: a key into the same page, which has the focus now.
    const typed = now();
    display.run('xdotool', ['key', 'x']);
    const key = await until(() => ring.evaluate(() => window.__bench.key), { what: 'the keydown in the page' });

    await app.invoke('ring', 'ring_hide');
    await until(async () => !(await visible()), { what: 'the ring hidden' });
    // The first two runs warm the page up.
    if (run >= 2) {
      shows.push(reset - pressed);
      keys.push(key - typed);
    }
  }
  const show = median(shows);
  const key = median(keys);
  console.log(`ring page, medians of ${runs} alternated runs at 100 %`);
  console.log(
    `  Ctrl+\` -> ring page reset for the new showing: ${show.toFixed(1)} ms (target <= ${targetMs} ms${show <= targetMs ? '' : ', MISSED'}); ` +
      `reference, a key press -> keydown in the shown ring page: ${key.toFixed(1)} ms; ratio ${(show / key).toFixed(2)}x`,
  );
  console.log(`  spread: showing ${Math.min(...shows).toFixed(1)}..${Math.max(...shows).toFixed(1)} ms, key ${Math.min(...keys).toFixed(1)}..${Math.max(...keys).toFixed(1)} ms`);
} finally {
  await app?.stop();
  await display.stop();
  fs.rmSync(folders.dir, { recursive: true, force: true });
}
