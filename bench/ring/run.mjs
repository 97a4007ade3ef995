// Ring benchmark, on the real app under Xvfb with openbox: from an XTest Ctrl+` to the ring
// window viewable and centred on the cursor (median), beside a plain X client that maps a window
// of the same size on the same key grabbed on the root window (tests/tools/key_window), timed
// the same way by key_probe and alternated with it.
import path from 'node:path';
import { App, Display, exePath, until } from '../../tests/e2e/lib/harness.mjs';
import { startProcess, stopProcess } from '../../tests/e2e/lib/processes.mjs';
import { median, report } from '../lib/report.mjs';

const runs = Number(process.env.RUNS ?? 21);
const RING = 460;
const tools = path.join(path.dirname(exePath), 'tests', 'native');
const probe = path.join(tools, 'key_probe');

const display = await Display.start();
const folders = await App.prepare();
let app;
let reference;
try {
  app = await App.launch(display, { folders });
  const ring = await until(() => app.windowId('岚舟环形工具栏')[0], { what: 'the ring window' });
  const status = await app.invoke('main', 'ring_status');
  if (status.value?.hotkey !== 'Ctrl+Backquote') throw new Error(`the ring shortcut is not registered: ${JSON.stringify(status)}`);
  const probeMs = (...args) => Number(display.run(probe, args.map(String)));

  // Both take Ctrl+`: the toolbox gives its grab back only when it ends, so the reference runs
  // in turns with the toolbox measured before it, on a second display.
  const refDisplay = await Display.start();
  try {
    reference = startProcess(path.join(tools, 'key_window'), ['400', '300'], {
      env: refDisplay.env(),
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let out = '';
    reference.stdout.on('data', (d) => (out += d));
    const refWindow = await until(() => /^ready (\d+)/m.exec(out)?.[1], { what: 'the reference client' });
    const refProbe = (...args) => Number(refDisplay.run(probe, args.map(String)));

    const ringTimes = [];
    const refTimes = [];
    for (let i = 0; i < runs; i++) {
      const cx = 600 + (i % 5) * 100;
      const cy = 400 + (i % 3) * 100;
      display.run('xdotool', ['mousemove', String(cx), String(cy)]);
      ringTimes.push(probeMs(ring, 'shown', cx - RING / 2, cy - RING / 2));
      refTimes.push(refProbe(refWindow, 'shown'));
      probeMs(ring, 'hidden');
      refProbe(refWindow, 'hidden');
    }
    console.log(`ring, ${runs} showings alternated with the reference`);
    // The target is 100 ms at most: as a ratio, 100 ms over this run's reference.
    report({
      figure: 'Ctrl+` to the ring viewable and centred (median)',
      value: median(ringTimes),
      reference: median(refTimes),
      referenceName: 'a plain X client mapping a window on the same key',
      target: Number((100 / median(refTimes)).toFixed(2)),
    });
    console.log(`  ring: median ${median(ringTimes).toFixed(1)} ms (target <= 100 ms), max ${Math.max(...ringTimes).toFixed(1)} ms`);
  } finally {
    if (reference) await stopProcess(reference);
    await refDisplay.stop();
  }
} finally {
  await app?.cleanup();
  await display.stop();
}
