// Bridge benchmark: the round trip of a small command and of a 1 MB argument, with the four
// windows open. Prints medians.
import { App, Display } from '../../tests/e2e/lib/harness.mjs';

const display = await Display.start();
const app = await App.launch(display);
try {
  const main = await app.page('main');
  const result = await main.evaluate(async () => {
    const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
    const t = window.__TAVRIN__;
    for (let i = 0; i < 50; i++) await t.invoke('greet', { name: 'warm' });
    const small = [];
    for (let i = 0; i < 500; i++) {
      const s = performance.now();
      await t.invoke('greet', { name: 'x' });
      small.push(performance.now() - s);
    }
    const big = 'a'.repeat(1024 * 1024);
    const large = [];
    for (let i = 0; i < 30; i++) {
      const s = performance.now();
      const r = await t.invoke('greet', { name: big });
      if (r.length !== big.length + 8) throw new Error('bad answer');
      large.push(performance.now() - s);
    }
    return { small: median(small), large: median(large) };
  });
  console.log('bridge round trip, median');
  console.log(`  small command: ${result.small.toFixed(3)} ms (target <= 0.5)`);
  console.log(`  1 MB argument (and 1 MB answer): ${result.large.toFixed(1)} ms (target <= 80)`);
} finally {
  await app.cleanup();
  await display.stop();
}
