// Clipboard benchmark, end to end: the time from a copy in another program to
// clipboard://changed in the page (median of 50), with a history of 200 entries of 100
// characters. (The save half is bench_clipboard.)
import fs from 'node:fs';
import path from 'node:path';
import { App, Display, waitFor } from '../../tests/e2e/lib/harness.mjs';
import { copyText } from '../../tests/e2e/lib/clipboard.mjs';

const display = await Display.start();
const folders = await App.prepare();
fs.mkdirSync(folders.dataDir, { recursive: true });
const items = Array.from({ length: 200 }, (_, i) => ({ text: `${String(i).padStart(3, '0')} ${'x'.repeat(96)}`, ts: 1e12 + i }));
fs.writeFileSync(path.join(folders.dataDir, 'clipboard.json'), JSON.stringify({ items }));
const app = await App.launch(display, { folders });
try {
  const main = await app.page('main');
  await main.evaluate(() => {
    window.__changed = [];
    return window.__TAVRIN__.listen('clipboard://changed', () => window.__changed.push(Date.now()));
  });
  const samples = [];
  for (let i = 0; i < 50; i++) {
    const before = await main.evaluate(() => window.__changed.length);
    const t0 = Date.now();
    copyText(display, `copy ${i} ${'y'.repeat(90)}`);
    const at = await waitFor(() => main.evaluate((n) => window.__changed[n], before), { what: 'the event' });
    samples.push(at - t0);
  }
  samples.sort((a, b) => a - b);
  console.log('clipboard: external copy -> clipboard://changed in the page');
  console.log(`  median of ${samples.length}: ${samples[Math.floor(samples.length / 2)]} ms (target <= 30)`);
} finally {
  await app.cleanup();
  await display.stop();
}
