// Start-up benchmark: exec to the main page's first paint, and the private memory (USS) of the
// whole process tree once started, for the toolbox (four windows) and, alternately in the same
// run, the minimal WebEngine program (bench/minimal: one page of static Chinese text, same
// engine flags). Memory is read twice: shortly after start-up, and once it has settled. The
// settled reading is the one held against the target: it is what the resident program keeps.
// The early one still holds the garbage of the pages' start-up, which the script engine
// collects some seconds later by itself (about 3 MB for the four pages; a collection forced at
// that moment gives the settled reading at once). Prints medians and ratios.
//
// A page of a shared library counts in a process's USS only while no other process on the
// machine maps it. Most of either program's USS is the web engine library's code (about 55 MB
// in the browser and renderer processes), so on a machine where other engine programs come
// and go (tests, other benchmarks) single readings jumped between about 75 and 150 MB in both
// programs, with the medians mixing the two. Both programs therefore run on private copies
// of the libraries they link and of the software GL driver, made for this run: each reading
// is the USS the program has as the only one using its libraries, as on a desktop where it
// runs alone. Plugins loaded by path (Qt's platform and image plugins) and data files (the
// engine's resource packs, fonts) are not copied: their pages still count as shared while
// another program maps them, which moves both programs' readings alike by about 2 MB (the
// minimal program's Chinese font could move it by up to 3.5 MB more).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { App, Display, exePath, until } from '../../tests/e2e/lib/harness.mjs';
import { launchMinimal, minimalExe } from '../lib/minimal.mjs';
import { treePids } from '../lib/processTree.mjs';
import { median, report } from '../lib/report.mjs';

const runs = Number(process.env.RUNS ?? 5);
// Memory is read once start-up has settled: the engine has finished what start-up set going,
// and the toolbox has handed its freed heap back (2 s after the last page's first load).
const settleMs = 3500;

function ussKb(pid) {
  try {
    const text = fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    const field = (name) => Number(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(text)?.[1] ?? 0);
    return field('Private_Clean') + field('Private_Dirty');
  } catch {
    return 0;
  }
}

/**
 * A folder of this run's own holding copies of the shared libraries `exes` link (by the
 * names they are looked up by) and of the software GL driver, and the environment that makes
 * a program load them from there.
 */
function privateLibraries(exes) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrin-bench-libs-'));
  const copy = (from, to) => {
    fs.copyFileSync(fs.realpathSync(from), to);
    // Written out, so that the copies' pages are clean like the installed libraries'.
    const fd = fs.openSync(to, 'r');
    fs.fsyncSync(fd);
    fs.closeSync(fd);
  };
  try {
    const ldd = execFileSync('ldd', exes, { encoding: 'utf8' });
    for (const [, name, file] of ldd.matchAll(/^\s*(\S+) => (\/\S+)/gm)) {
      if (!fs.existsSync(path.join(dir, name))) copy(file, path.join(dir, name));
    }
    const drivers = path.join(dir, 'dri');
    fs.mkdirSync(drivers);
    const driver = '/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so';
    if (fs.existsSync(driver)) copy(driver, path.join(drivers, 'swrast_dri.so'));
    return { dir, env: { LD_LIBRARY_PATH: dir, LIBGL_DRIVERS_PATH: drivers } };
  } catch (error) {
    fs.rmSync(dir, { recursive: true, force: true });
    throw error;
  }
}

const treeUssMb = (pid) => treePids(pid).reduce((sum, p) => sum + ussKb(p), 0) / 1024;

// Settled: readings 2 s apart, the last five within 0.5 MB of each other; at most 40 s.
const settleStepMs = 2000;
const settleWindow = 5;
const settleSpreadMb = 0.5;
const settleLimitMs = 40000;

/** The first reading and the settled one, from `settleMs` on. */
async function readMemory(pid) {
  await sleep(settleMs);
  const readings = [treeUssMb(pid)];
  for (let waited = 0; waited < settleLimitMs; waited += settleStepMs) {
    const last = readings.slice(-settleWindow);
    if (last.length === settleWindow && Math.max(...last) - Math.min(...last) <= settleSpreadMb) break;
    await sleep(settleStepMs);
    readings.push(treeUssMb(pid));
  }
  return { uss: readings[0], settled: readings[readings.length - 1] };
}

function firstPaint(page) {
  return until(
    () =>
      page.evaluate(() => {
        const p = performance.getEntriesByName('first-contentful-paint')[0];
        return p ? performance.timeOrigin + p.startTime : null;
      }),
    { interval: 20, what: 'first paint' },
  );
}

async function toolboxRun(display, folders, env) {
  const t0 = Date.now();
  const app = await App.launch(display, { folders, env, waitForPages: 4 });
  try {
    const paint = await firstPaint(await app.page('main'));
    // Memory is read once start-up is over: every window's page loaded (the satellites' pages
    // load after the main page's), then the settling time.
    for (const label of ['main', 'ball', 'quick', 'ring']) {
      const page = await app.page(label);
      await until(() => page.evaluate(() => document.readyState === 'complete'), { interval: 20, what: `the ${label} page loaded` });
    }
    return { paint: paint - t0, ...(await readMemory(app.proc.pid)) };
  } finally {
    await app.stop();
  }
}

async function minimalRun(display, home, env) {
  const t0 = Date.now();
  const minimal = await launchMinimal(display, { home, env });
  try {
    const paint = await firstPaint(minimal.page);
    return { paint: paint - t0, ...(await readMemory(minimal.proc.pid)) };
  } finally {
    await minimal.stop();
  }
}

const libraries = privateLibraries([exePath, minimalExe]);
const folders = await App.prepare();
const minimalHome = fs.mkdtempSync('/tmp/tavrin-minimal-home-');
const display = await Display.start();
const toolbox = [];
const minimal = [];
try {
  // The first pair warms the disk cache and creates both profiles.
  for (let i = 0; i < runs + 1; i++) {
    const a = await toolboxRun(display, folders, libraries.env);
    const b = await minimalRun(display, minimalHome, libraries.env);
    if (i === 0) continue;
    toolbox.push(a);
    minimal.push(b);
  }
} finally {
  await display.stop();
  fs.rmSync(folders.dir, { recursive: true, force: true });
  fs.rmSync(minimalHome, { recursive: true, force: true });
  fs.rmSync(libraries.dir, { recursive: true, force: true });
}

console.log(`start-up, medians of ${runs} alternating runs`);
report({
  figure: 'exec to the main page\'s first paint',
  value: median(toolbox.map((s) => s.paint)),
  reference: median(minimal.map((s) => s.paint)),
  referenceName: 'minimal WebEngine program',
  target: 1.2,
});
for (const [when, key, target] of [['after start-up', 'uss', undefined], ['once settled', 'settled', 1.15]]) {
  const readings = (runs_) => runs_.map((s) => s[key].toFixed(1)).join(' ');
  console.log(`  USS ${when}, each run (MB): toolbox ${readings(toolbox)}; minimal ${readings(minimal)}`);
  report({
    figure: `USS of the process tree ${when}`,
    value: median(toolbox.map((s) => s[key])),
    reference: median(minimal.map((s) => s[key])),
    referenceName: 'minimal WebEngine program',
    unit: 'MB',
    target,
  });
}
