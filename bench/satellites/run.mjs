// Satellites benchmark, on the real app under Xvfb:
// - drag follow: from an XTest pointer motion during a press on the ball to the ball's window
//   standing at its new place (median), beside a plain X window moved by a request of its own
//   (through the window manager), timed the same way (follow_probe) and alternated with it;
// - idle CPU of the process tree with the ball shown and the main window hidden, over 60 s,
//   beside xclock updating once a second over the same span.
import fs from 'node:fs';
import path from 'node:path';
import { App, Display, exePath, until } from '../../tests/e2e/lib/harness.mjs';
import { stopProcess } from '../../tests/e2e/lib/processes.mjs';
import { clockTicks, cpuTicks, ticksSince, treePids } from '../lib/processTree.mjs';

const moves = Number(process.env.MOVES ?? 40);
const cpuSeconds = Number(process.env.CPU_SECONDS ?? 60);
const BALL = 64;

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

function position(display, id) {
  const out = display.run('xwininfo', ['-id', id]);
  return {
    x: Number(/Absolute upper-left X:\s+(-?\d+)/.exec(out)[1]),
    y: Number(/Absolute upper-left Y:\s+(-?\d+)/.exec(out)[1]),
    width: Number(/Width:\s+(\d+)/.exec(out)[1]),
    viewable: out.includes('Map State: IsViewable'),
  };
}

const probe = path.join(path.dirname(exePath), 'tests', 'native', 'follow_probe');

/** Milliseconds, timed inside follow_probe, until the window stands at its new place. */
function follow(display, args) {
  return Number(display.run(probe, args));
}

const display = await Display.start();
const folders = await App.prepare();
let app;
let reference;
try {
  app = await App.launch(display, { folders });
  const main = await app.page('main');
  await main.evaluate(() => window.__TAVRIN__.invoke('window|close'));
  const ball = await until(
    () => app.windowId('岚舟工具箱').find((id) => position(display, id).width === BALL && position(display, id).viewable),
    { what: 'the ball shown' },
  );
  reference = display.spawn('xclock', ['-update', '1', '-geometry', '100x100+200+200'], {
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  const refId = await until(() => display.run('xdotool', ['search', '--pid', String(reference.pid)]).split('\n')[0], {
    what: 'the reference window',
  });
  await until(() => position(display, refId).viewable, { what: 'the reference window shown' });

  // Idle CPU first, with nothing pressed: the ball's watchers poll all along.
  const appPids = treePids(app.proc.pid);
  const appBefore = cpuTicks(appPids);
  const refBefore = cpuTicks([reference.pid]);
  await new Promise((r) => setTimeout(r, cpuSeconds * 1000));
  const appCpu = (100 * ticksSince(appBefore, cpuTicks(appPids))) / clockTicks / cpuSeconds;
  const refCpu = (100 * ticksSince(refBefore, cpuTicks([reference.pid]))) / clockTicks / cpuSeconds;

  // Drag follow: one press, then moves alternating with the reference window's.
  const start = position(display, ball);
  const cx = start.x + BALL / 2;
  const cy = start.y + BALL / 2;
  display.run('xdotool', ['mousemove', String(cx), String(cy), 'mousedown', '1']);
  const ballPage = await app.page('ball');
  await ballPage.evaluate(() => window.__TAVRIN__.invoke('begin_drag'));
  // The press thread takes the cursor's first place once it runs: the first move waits for it.
  const ballTimes = [];
  const refTimes = [];
  for (let i = 1; i <= moves + 1; i++) {
    const dx = -20 * i;
    const ballTime = follow(display, ['pointer', ball, cx + dx, cy, start.x + dx, start.y].map(String));
    const refTime = follow(display, ['move', refId, 200 + (i % 2 ? 40 : 0), 200].map(String));
    if (i === 1) continue;
    ballTimes.push(ballTime);
    refTimes.push(refTime);
  }
  display.run('xdotool', ['mouseup', '1']);

  const ballMedian = median(ballTimes);
  const refMedian = median(refTimes);
  console.log(`satellites, ${moves} moves alternated, CPU over ${cpuSeconds} s`);
  console.log(
    `  drag follow, motion -> ball at its place: ${ballMedian.toFixed(1)} ms (target <= 30); ` +
      `reference, a window moved by request: ${refMedian.toFixed(1)} ms; ratio ${(ballMedian / refMedian).toFixed(2)}`,
  );
  console.log(
    `  CPU, ball shown and main hidden: ${appCpu.toFixed(2)} % of one core (target <= 1); ` +
      `reference, xclock updating each second: ${refCpu.toFixed(2)} %; ratio ${(appCpu / Math.max(refCpu, 0.01)).toFixed(1)}`,
  );
} finally {
  if (reference) await stopProcess(reference);
  await app?.stop();
  await display.stop();
  fs.rmSync(folders.dir, { recursive: true, force: true });
}
