// Runs the real toolbox under Xvfb with openbox and xcompmgr, and drives its pages over the
// web engine's DevTools protocol with puppeteer-core.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import fsp from 'node:fs/promises';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { describeFailure, endingOf, hasEnded, startProcess, stopProcess } from './processes.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, '../../..');
export const exePath = process.env.TAVRIN_EXE ?? path.join(repoRoot, 'build', 'tavrin-toolbox');
export const artifactsDir = path.join(repoRoot, 'tests', 'e2e', 'artifacts');
fs.mkdirSync(artifactsDir, { recursive: true });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/**
 * Waits until `check()` (which may be async) answers something truthy, and answers that. A throw
 * counts as "not yet". Fails after `timeout` ms (a bound for a stuck test, not a speed target)
 * with `what` and the last answer or error: tests wait for a sign that the program got
 * somewhere, never for a time.
 */
export async function until(check, { timeout = 30000, interval = 100, what = 'condition' } = {}) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    try {
      last = await check();
      if (last) return last;
    } catch (e) {
      last = e;
    }
    if (Date.now() > end) throw new Error(`timed out waiting for ${what} (last: ${last})`);
    await sleep(interval);
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const srv = net.createServer();
    srv.listen(0, '127.0.0.1', () => {
      const { port } = srv.address();
      srv.close(() => resolve(port));
    });
    srv.on('error', reject);
  });
}

/**
 * Waits until `check()` holds while `child` runs; fails at once with the program's own error
 * output when it ends first, or when the time is up.
 */
async function waitReady(child, check, what, timeout = 15000) {
  const state = await until(
    async () => {
      if (hasEnded(child)) return 'ended';
      return (await check()) && 'ready';
    },
    { timeout, interval: 50, what },
  ).catch(() => {
    throw new Error(describeFailure(child, `did not ${what} within ${timeout / 1000} s`));
  });
  if (state === 'ended') throw new Error(describeFailure(child, `${endingOf(child)} before it ${what}`));
}

/** The display number Xvfb writes to its -displayfd once it accepts clients. */
function displayNumber(xvfb, timeout = 15000) {
  return new Promise((resolve, reject) => {
    let text = '';
    const pipe = xvfb.stdio[3];
    const finish = (error, number) => {
      clearTimeout(timer);
      pipe.destroy();
      xvfb.off('exit', onExit);
      if (error) reject(error);
      else resolve(number);
    };
    const onExit = () => setImmediate(() => finish(new Error(describeFailure(xvfb, `${endingOf(xvfb)} before it opened a display`))));
    const timer = setTimeout(() => finish(new Error(describeFailure(xvfb, `opened no display within ${timeout / 1000} s`))), timeout);
    pipe.on('data', (d) => {
      text += d;
      if (text.includes('\n')) finish(null, Number.parseInt(text, 10));
    });
    if (hasEnded(xvfb)) onExit();
    else xvfb.once('exit', onExit);
  });
}

/** An X display: Xvfb plus a window manager (openbox) and a compositor (xcompmgr). */
export class Display {
  constructor(number, procs) {
    this.number = number;
    this.name = `:${number}`;
    this.procs = procs;
  }

  /**
   * Starts Xvfb on a display it picks itself, then openbox and xcompmgr, each once it is ready.
   * When any of them fails, everything started so far is stopped and the error carries the
   * failing program's own output; its `display` and `pids` name what was started.
   */
  static async start({ width = 1920, height = 1080, depth = 24, windowManager = true, compositor = true } = {}) {
    const procs = [];
    let display;
    try {
      const xvfb = startProcess('Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x${depth}`, '-nolisten', 'tcp', '-noreset'], {
        stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
      });
      procs.push(xvfb);
      display = new Display(await displayNumber(xvfb), procs);
      // The number can come before a client gets in, and the window manager gives up on a display
      // it cannot open at once; -noreset keeps this probe's leaving from resetting the server.
      await waitReady(xvfb, () => {
        display.run('xprop', ['-root', '_NET_SUPPORTED']); // throws until it connects
        return true;
      }, 'accepted a client');
      if (windowManager) {
        const wm = display.spawn('openbox', [], { stdio: ['ignore', 'ignore', 'pipe'] });
        procs.push(wm);
        await waitReady(wm, () => display.run('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK']).includes('window id'), 'managed the screen');
      }
      if (compositor) {
        const cm = display.spawn('xcompmgr', ['-n'], { stdio: ['ignore', 'ignore', 'pipe'] });
        procs.push(cm);
        // xcompmgr names its selection-owner window after itself.
        await waitReady(cm, () => display.run('xwininfo', ['-root', '-tree']).includes('"xcompmgr"'), 'took the compositing selection');
      }
      return display;
    } catch (error) {
      error.display = display?.name;
      error.pids = procs.map((p) => p.pid).filter((pid) => pid !== undefined);
      for (const p of [...procs].reverse()) await stopProcess(p);
      throw error;
    }
  }

  env(extra = {}) {
    return { ...process.env, DISPLAY: this.name, ...extra };
  }

  /** Starts an X client on this display in its own process group; stopped with the display when in `procs`. */
  spawn(cmd, args, { env, ...opts } = {}) {
    return startProcess(cmd, args, { stdio: 'ignore', ...opts, env: this.env(env) });
  }

  /** Runs an X client (xdotool, xclip, xprop, ...) and answers its standard output. */
  run(cmd, args, { input, env } = {}) {
    return execFileSync(cmd, args, { env: this.env(env), input, encoding: 'utf8', timeout: 15000 });
  }

  /** Writes a PNG of the whole screen. */
  screenshot(file) {
    fs.mkdirSync(path.dirname(file), { recursive: true });
    execFileSync('sh', ['-c', `xwd -root -silent | convert xwd:- png:"${file}"`], { env: this.env() });
  }

  async stop() {
    for (const p of [...this.procs].reverse()) await stopProcess(p);
  }
}

/** One running toolbox in its own folder, HOME and runtime folder. */
export class App {
  constructor(fields) {
    Object.assign(this, fields);
  }

  static async prepare({ root } = {}) {
    const dir = root ?? (await fsp.mkdtemp(path.join(os.tmpdir(), 'tavrin-e2e-')));
    const home = path.join(dir, 'home');
    const runtime = path.join(dir, 'runtime');
    const tmp = path.join(dir, 'tmp');
    const appDir = path.join(dir, 'app');
    for (const d of [home, runtime, tmp, appDir]) await fsp.mkdir(d, { recursive: true, mode: 0o700 });
    const exe = path.join(appDir, 'tavrin-toolbox');
    if (!fs.existsSync(exe)) await fsp.copyFile(exePath, exe);
    await fsp.chmod(exe, 0o755);
    return { dir, home, runtime, tmp, appDir, exe, dataDir: path.join(appDir, 'tavrin-data') };
  }

  /**
   * Starts the toolbox on `display`. `folders` from App.prepare() lets a test restart the same
   * installation; `waitForPages` is how many pages must be listed before connecting.
   */
  static async launch(display, { folders, args = [], env = {}, waitForPages = 4, connect = true } = {}) {
    const f = folders ?? (await App.prepare());
    const port = await freePort();
    const childEnv = display.env({
      HOME: f.home,
      XDG_RUNTIME_DIR: f.runtime,
      XDG_CONFIG_HOME: path.join(f.home, '.config'),
      XDG_DATA_HOME: path.join(f.home, '.local', 'share'),
      TMPDIR: f.tmp,
      QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}`,
      ...(process.getuid && process.getuid() === 0 ? { QTWEBENGINE_DISABLE_SANDBOX: '1' } : {}),
      ...env,
    });
    const proc = startProcess(f.exe, args, { cwd: f.appDir, env: childEnv, stdio: ['ignore', 'pipe', 'pipe'] });
    const app = new App({ ...f, display, port, proc, launchEnv: childEnv, stdout: '', stderr: '', browser: null });
    proc.stdout.on('data', (d) => (app.stdout += d));
    proc.stderr.on('data', (d) => (app.stderr += d));
    app.exit = new Promise((resolve) => proc.once('exit', (code, signal) => resolve({ code, signal })));
    if (connect) {
      try {
        await app.connect(waitForPages);
      } catch (error) {
        await app.stop();
        throw error;
      }
    }
    return app;
  }

  /** Waits for the pages to be listed, then connects; fails at once when the toolbox ends first. */
  async connect(waitForPages = 4) {
    const base = `http://127.0.0.1:${this.port}`;
    await waitReady(
      this.proc,
      async () => {
        const res = await fetch(`${base}/json/list`);
        const list = await res.json();
        return list.filter((t) => t.type === 'page').length >= waitForPages;
      },
      `listed ${waitForPages} pages`,
      30000,
    );
    this.browser = await puppeteer.connect({ browserURL: base, defaultViewport: null });
    return this.browser;
  }

  /** The puppeteer page of a window: 'main', 'ball', 'quick' or 'ring'. */
  async page(label) {
    const hash = label === 'main' ? '' : `#${label}`;
    const target = await this.browser.waitForTarget(
      (t) => t.type() === 'page' && new URL(t.url()).hash === hash && t.url().startsWith('app://localhost/'),
      { timeout: 15000 },
    );
    const page = await target.page();
    await until(() => page.evaluate(() => window.__TAVRIN__ !== undefined), { what: `the bridge in the ${label} page` });
    return page;
  }

  /** Calls a backend command from a window's page; answers {ok, value} or {ok: false, error}. */
  async invoke(label, name, args) {
    const call = (async () => {
      const page = await this.page(label);
      return page.evaluate(
        (n, a) =>
          window.__TAVRIN__.invoke(n, a).then(
            (value) => ({ ok: true, value }),
            (error) => ({ ok: false, error: String(error) }),
          ),
        name,
        args ?? {},
      );
    })();
    // A program that stops answering fails the test with what it last did, instead of holding
    // the file until the runner's limit.
    let timer;
    const bound = new Promise((_, reject) => {
      timer = setTimeout(() => {
        const diag = this.diagLines().slice(-15).join('\n  ');
        reject(new Error(`${name} from ${label}: no answer in 120 s; diag.log ends:\n  ${diag}\nstderr ends:\n${this.stderr.slice(-2000)}`));
      }, 120000);
    });
    try {
      return await Promise.race([call, bound]);
    } finally {
      clearTimeout(timer);
    }
  }

  /** The lines of the toolbox's diag.log that start with `prefix`, oldest first. */
  diagLines(prefix = '') {
    const file = path.join(this.dataDir, 'diag.log');
    return fs.existsSync(file) ? fs.readFileSync(file, 'utf8').split('\n').filter((l) => l && l.startsWith(prefix)) : [];
  }

  /**
   * Waits until diag.log holds a line that starts with `prefix` beyond the first `seen` such
   * lines, and answers it: `seen` is the count taken before the action that writes it.
   */
  waitDiag(prefix, seen = 0, options = {}) {
    return until(() => this.diagLines(prefix)[seen], { what: `diag.log line ${JSON.stringify(prefix)}`, ...options });
  }

  /** The X window id of a toolbox window by its title, or null. */
  windowId(title) {
    try {
      const out = this.display.run('xdotool', ['search', '--all', '--pid', String(this.proc.pid), '--name', `^${title}$`]);
      return out.split('\n').filter(Boolean);
    } catch {
      return [];
    }
  }

  /** Whether a window is mapped (viewable), by X window id. */
  isViewable(id) {
    return this.display.run('xwininfo', ['-id', id]).includes('Map State: IsViewable');
  }

  /**
   * Starts the same installation again with `args`, in the environment it was launched with
   * plus `env`, as the system does for a second start; answers its exit code (or the signal that
   * ended it) once it has ended.
   */
  async startAgain(args = [], { env = {} } = {}) {
    const { QTWEBENGINE_REMOTE_DEBUGGING: _port, ...launched } = this.launchEnv;
    const child = startProcess(this.exe, args, { cwd: this.appDir, env: { ...launched, ...env } });
    try {
      await until(() => hasEnded(child), { interval: 50, what: 'the second start to end' });
    } catch (error) {
      await stopProcess(child);
      throw new Error(describeFailure(child, error.message));
    }
    return child.exitCode ?? child.signalCode;
  }

  /** Waits for the toolbox to end; `timeout` bounds a toolbox that is stuck. */
  async waitExit(timeout = 30000) {
    let timer;
    const late = new Promise((resolve) => {
      timer = setTimeout(() => resolve(null), timeout);
    });
    // The timer goes with the answer: left running, it would hold the test file open.
    const result = await Promise.race([this.exit, late]).finally(() => clearTimeout(timer));
    if (!result) throw new Error('the toolbox did not exit');
    return result;
  }

  async stop() {
    try {
      if (this.browser) this.browser.disconnect();
    } catch {
      // ignore
    }
    await stopProcess(this.proc);
  }

  async cleanup() {
    await this.stop();
    await fsp.rm(this.dir, { recursive: true, force: true });
  }
}

/**
 * The display and the toolbox that the tests of a file (or of a describe block) share: both are
 * started before the first test and stopped after the last, whatever happened in between.
 *
 * Options: `display` for Display.start; `prepare({ display, folders })`, called before the
 * launch, may set up the display and the installation and answers launch options of its own
 * (env, args) or nothing; the others go to App.launch. `started({ display, app, folders })` is
 * called once the toolbox runs and again after each restart(), so that a file may keep them in
 * variables of its own.
 *
 * Answers { display, app, folders, restart(options) }; restart stops the toolbox and starts the
 * same installation again (with `options` added to the launch's), and answers the new App. A
 * test that needs another installation or environment starts its own App instead.
 */
export function sharedApp({ display: displayOptions, prepare, started, ...launchOptions } = {}) {
  const shared = { display: null, app: null, folders: null };
  let options = launchOptions;

  async function launch(extra = {}) {
    shared.app = await App.launch(shared.display, { ...options, ...extra, env: { ...options.env, ...extra.env }, folders: shared.folders });
    started?.(shared);
    return shared.app;
  }

  before(async () => {
    shared.display = await Display.start(displayOptions);
    shared.folders = await App.prepare();
    const own = (await prepare?.(shared)) ?? {};
    options = { ...launchOptions, ...own, env: { ...launchOptions.env, ...own.env } };
    await launch();
  });

  after(async () => {
    if (shared.app) await shared.app.cleanup();
    else if (shared.folders) await fsp.rm(shared.folders.dir, { recursive: true, force: true });
    await shared.display?.stop();
  });

  shared.restart = async (extra) => {
    await shared.app.stop();
    shared.app = null;
    return launch(extra);
  };
  return shared;
}
