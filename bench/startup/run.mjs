// Start-up benchmark: time from exec to the main page's first paint (median of 5 runs), where
// that time goes, and the memory (PSS) of the whole process tree with the four windows built.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { App, Display, waitFor } from '../../tests/e2e/lib/harness.mjs';

const runs = Number(process.env.RUNS ?? 5);

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

function treePids(root) {
  const out = execFileSync('ps', ['-e', '-o', 'pid=,ppid='], { encoding: 'utf8' });
  const children = new Map();
  for (const line of out.trim().split('\n')) {
    const [pid, ppid] = line.trim().split(/\s+/).map(Number);
    if (!children.has(ppid)) children.set(ppid, []);
    children.get(ppid).push(pid);
  }
  const pids = [];
  const stack = [root];
  while (stack.length) {
    const p = stack.pop();
    pids.push(p);
    stack.push(...(children.get(p) ?? []));
  }
  return pids;
}

function pssKb(pid) {
  try {
    const text = fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    return Number(/^Pss:\s+(\d+) kB/m.exec(text)?.[1] ?? 0);
  } catch {
    return 0;
  }
}

const display = await Display.start();
const folders = await App.prepare();
const samples = [];
try {
  for (let i = 0; i < runs + 1; i++) {
    const t0 = Date.now();
    const app = await App.launch(display, { folders, env: { TAVRIN_TRACE_STARTUP: '1' }, waitForPages: 4 });
    const main = await app.page('main');
    const paint = await waitFor(
      () =>
        main.evaluate(() => {
          const p = performance.getEntriesByName('first-contentful-paint')[0];
          return p ? { fcp: performance.timeOrigin + p.startTime, origin: performance.timeOrigin } : null;
        }),
      { what: 'first paint' },
    );
    await new Promise((r) => setTimeout(r, 1500));
    const pss = treePids(app.proc.pid).reduce((sum, pid) => sum + pssKb(pid), 0);
    const trace = Object.fromEntries(
      [...app.stderr.matchAll(/^\[trace\] (\S+) (\d+)$/gm)].map((m) => [m[1], Number(m[2])]),
    );
    await app.stop();
    if (i === 0) continue;  // the first run warms the disk cache and creates the profile
    for (const k of Object.keys(trace)) trace[k] -= t0;
    samples.push({ total: paint.fcp - t0, pageStart: paint.origin - t0, pss: pss / 1024, trace });
  }
} finally {
  await display.stop();
  fs.rmSync(folders.dir, { recursive: true, force: true });
}

const med = (f) => median(samples.map(f));
console.log(`start-up, median of ${samples.length} runs`);
console.log(`  exec -> first paint of the main page: ${med((s) => s.total).toFixed(0)} ms (target <= 1200)`);
console.log(`  exec -> main page navigation start:   ${med((s) => s.pageStart).toFixed(0)} ms`);
for (const phase of Object.keys(samples[0].trace)) {
  console.log(`    trace ${phase}: ${med((s) => s.trace[phase] ?? NaN)} ms after exec`);
}
console.log(`  PSS of the process tree: ${med((s) => s.pss).toFixed(0)} MB (target <= 300)`);
