// Colour picker benchmark, on the real app under Xvfb: CPU of the program's process tree while
// picking (the panel open in the main window), beside the same tree over the same spans with
// the same pointer but not picking; the phases alternate. Two figures: the pointer still (the
// picker thread alone: a preview like the last one is not sent again) and the pointer moving
// beside the main window every 100 ms (each preview, about 9 a second, redraws the panel's
// place text, and its colour when that changed). The targets are amounts: at most 3 % of one
// core with the pointer still, 10 % moving. The moving figure is mostly the engine's work for
// each changed frame, spread over its threads: the page's main thread (the render, layout,
// paint and commit), its compositor, the display compositor, the GUI thread (the browser side
// and Qt Quick's software renderer, which redraws the whole view) and the threads between them.
// With the panel's shown colour hidden, the same previews cost about a quarter of that.
import { App, Display, until } from '../../tests/e2e/lib/harness.mjs';
import { clockTicks, cpuTicks, ticksSince, treePids } from '../lib/processTree.mjs';
import { report } from '../lib/report.mjs';

const rounds = Number(process.env.ROUNDS ?? 3);
const phaseSeconds = Number(process.env.PHASE_SECONDS ?? 8);

const display = await Display.start();
const app = await App.launch(display);
try {
  const main = await app.page('main');
  await main.goto('app://localhost/index.html?tool=color-picker&lang=en');
  await main.waitForSelector('.picker-head');
  const picking = () => main.evaluate(() => document.querySelector('.picker-cancel') !== null);

  // The main window stands in the middle of the screen; the pointer stays in the strip below it.
  const bottom = await main.evaluate(() => window.screenY + window.outerHeight);

  /** Percent of one core the tree used over one phase; `moving`: the pointer moves every 100 ms. */
  async function phase(moving) {
    const pids = treePids(app.proc.pid);
    const before = cpuTicks(pids);
    const end = Date.now() + phaseSeconds * 1000;
    for (let step = 0; Date.now() < end; step += 1) {
      if (moving) display.run('xdotool', ['mousemove', String(20 + ((step * 37) % 1800)), String(bottom + 10 + (step % 40))]);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    return (100 * ticksSince(before, cpuTicks(pids))) / clockTicks / phaseSeconds;
  }

  const mean = (values) => values.reduce((a, b) => a + b, 0) / values.length;
  for (const moving of [false, true]) {
    display.run('xdotool', ['mousemove', '20', String(bottom + 10)]);
    const idle = [];
    const busy = [];
    for (let round = 0; round < rounds; round += 1) {
      idle.push(await phase(moving));
      await main.evaluate(() => document.querySelector('.picker-start').click());
      await until(async () => (await picking()) && (await main.evaluate(() => document.querySelector('.colour-swatch') !== null)), {
        what: 'the first preview',
      });
      busy.push(await phase(moving));
      await main.evaluate(() => document.querySelector('.picker-cancel').click());
      await until(async () => !(await picking()), { what: 'the picker to stop' });
    }
    console.log(`picker, pointer ${moving ? 'moving' : 'still'}: ${rounds} rounds of ${phaseSeconds} s idle then ${phaseSeconds} s picking`);
    report({
      figure: `CPU of the process tree while picking, pointer ${moving ? 'moving' : 'still'}`,
      value: mean(busy),
      reference: Math.max(mean(idle), 0.01),
      referenceName: 'the same tree over the same spans, not picking',
      unit: '% of one core',
      limit: moving ? 10 : 3,
    });
  }
} finally {
  await app.cleanup();
  await display.stop();
}
