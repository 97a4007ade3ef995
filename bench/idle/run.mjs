// Idle benchmark, on the real app under Xvfb: CPU of the program's whole process tree (the
// program, its renderer and GPU/utility processes) over a quiet minute, beside `xclock -update 1`
// on the same display over the very same span. Two states: the ball shown with the main window
// closed, and the main window open on the clipboard screen with no copy arriving. The debugging
// connection is closed before measuring, so only the program's own wake-ups count. The limit
// is an amount: at most 0.3 % of one core.
import { setTimeout as sleep } from 'node:timers/promises';
import { App, Display } from '../../tests/e2e/lib/harness.mjs';
import { stopProcess } from '../../tests/e2e/lib/processes.mjs';
import { cpuReading, percentOfCore } from '../lib/cpuTime.mjs';
import { treePids } from '../lib/processTree.mjs';
import { report } from '../lib/report.mjs';

const seconds = Number(process.env.IDLE_SECONDS ?? 60);
// Start-up work (the pages' first layout, compiling, the settled-heap trim) ends well within it.
const settleSeconds = Number(process.env.SETTLE_SECONDS ?? 20);

const states = [
  {
    name: 'ball shown, main window closed',
    async enter(app) {
      const main = await app.page('main');
      await main.waitForSelector('.titlebar');
      await main.evaluate(() => window.__TAVRIN__.invoke('window|close'));
      const ball = await app.page('ball');
      await ball.waitForFunction(() => document.visibilityState === 'visible');
      await ball.waitForSelector('.ball');
    },
  },
  {
    name: 'main window open on the clipboard screen, no copy',
    async enter(app) {
      const main = await app.page('main');
      await main.waitForSelector('.clip-sheet');
      await main.waitForFunction(() => document.visibilityState === 'visible');
    },
  },
];

for (const state of states) {
  const display = await Display.start();
  const clock = display.spawn('xclock', ['-update', '1']);
  const app = await App.launch(display);
  try {
    await state.enter(app);
    app.browser.disconnect();
    app.browser = null;
    await sleep(settleSeconds * 1000);
    const pids = treePids(app.proc.pid);
    const before = cpuReading(pids);
    const clockBefore = cpuReading([clock.pid]);
    await sleep(seconds * 1000);
    const after = cpuReading(treePids(app.proc.pid));
    const clockAfter = cpuReading([clock.pid]);
    console.log(`idle, ${state.name}: ${pids.length} processes over ${seconds} s after ${settleSeconds} s settling`);
    report({
      figure: `idle CPU of the process tree, ${state.name}`,
      value: percentOfCore(before, after, seconds),
      reference: Math.max(percentOfCore(clockBefore, clockAfter, seconds), 0.001),
      referenceName: 'xclock -update 1 over the same span',
      unit: '% of one core',
      limit: 0.3,
    });
  } finally {
    await app.cleanup();
    await stopProcess(clock);
    await display.stop();
  }
}
