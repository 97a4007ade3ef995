import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { sharedApp, until } from './lib/harness.mjs';
import { installStandInEngine } from './lib/engine.mjs';

/** Whether `pid` is a live process (a zombie counts as ended). */
function alive(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat.slice(stat.lastIndexOf(')') + 2, stat.lastIndexOf(')') + 3) !== 'Z';
  } catch {
    return false;
  }
}

describe('engine bridge and the AI emergency stop', () => {
  let display;
  let app;
  let engineDir;
  const leftovers = [];

  sharedApp({
    prepare: ({ folders }) => {
      engineDir = installStandInEngine(folders.dir);
      return { env: { TAVRIN_VORL_DIR: engineDir } };
    },
    started: (s) => ({ display, app } = s),
  });

  before(async () => {
    await app.invoke('main', 'set_lang', { lang: 'en' });
  });

  after(() => {
    // A run a failed case left behind: its processes, by their ids.
    for (const pid of leftovers) if (alive(pid)) process.kill(pid, 'SIGKILL');
  });

  it('registers the stop at start and finds and runs the engine', async () => {
    await until(() => app.stderr.includes('[岚舟] AI 急停热键已注册: Ctrl+Shift+X\n'), { what: 'the console line' });
    assert.deepEqual(await app.invoke('main', 'vorl_available'), { ok: true, value: true });
    const workdir = await app.invoke('main', 'vorl_workdir');
    assert.deepEqual(workdir, { ok: true, value: path.join(app.dataDir, 'vorl') });
    assert.ok(fs.statSync(workdir.value).isDirectory());
    assert.deepEqual(await app.invoke('main', 'vorl_run', { args: ['echo', 'a b', ''], timeoutMs: 10000 }), {
      ok: true,
      value: '[echo]\n[a b]\n[]',
    });
    assert.deepEqual(await app.invoke('main', 'vorl_hud', { action: 'show', text: null }), {
      ok: true,
      value: '[hud]\n[--action]\n[show]',
    });
  });

  it('Ctrl+Shift+X ends a long run and tells the page', async () => {
    const main = await app.page('main');
    await main.evaluate(() => {
      window.__stops = [];
      return window.__TAVRIN__.listen('ai://stop', (e) => window.__stops.push(e.payload));
    });
    // With nothing running the page hears the stop all the same.
    display.run('xdotool', ['key', '--clearmodifiers', 'ctrl+shift+x']);
    await until(() => main.evaluate(() => window.__stops.length === 1), { what: 'the first ai://stop' });

    const pidFile = path.join(engineDir, 'long.pid');
    await main.evaluate((file) => {
      window.__run = null;
      window.__TAVRIN__.invoke('vorl_run', { args: ['sleep', '60', file], timeoutMs: 120000 }).then(
        (value) => (window.__run = { ok: true, value }),
        (error) => (window.__run = { ok: false, error: String(error) }),
      );
    }, pidFile);
    await until(() => fs.existsSync(pidFile), { what: 'the engine to start' });
    const pids = fs.readFileSync(pidFile, 'utf8').trim().split(/\s+/).map(Number);
    leftovers.push(...pids);
    assert.equal(await main.evaluate(() => window.__run), null, 'the run is still going');

    display.run('xdotool', ['key', '--clearmodifiers', 'ctrl+shift+x']);
    await until(() => main.evaluate(() => window.__run !== null), { what: 'the run to answer' });
    assert.deepEqual(await main.evaluate(() => window.__run), { ok: false, error: 'The engine returned nothing' });
    await until(() => main.evaluate(() => window.__stops.length === 2), { what: 'the second ai://stop' });
    assert.deepEqual(await main.evaluate(() => window.__stops), [null, null]);
    // The engine and the child it started are gone.
    await until(() => pids.every((pid) => !alive(pid)), { what: 'the engine processes to end' });
    assert.deepEqual(await app.invoke('main', 'vorl_abort'), { ok: true, value: false });
  });

  it('keeps Ctrl+Shift+X from being bound to a tool', async () => {
    assert.deepEqual(await app.invoke('main', 'hotkey_set', { toolId: 'trim', accelerator: 'Shift+Ctrl+X' }), {
      ok: false,
      error: 'Ctrl+Shift+X is reserved for the AI emergency stop — pick another one',
    });
  });

  it('quits at once while an engine runs and leaves that engine running', async () => {
    const main = await app.page('main');
    const pidFile = path.join(engineDir, 'left.pid');
    await main.evaluate((file) => {
      window.__TAVRIN__.invoke('vorl_run', { args: ['sleep', '60', file], timeoutMs: 120000 }).catch(() => {});
    }, pidFile);
    await until(() => fs.existsSync(pidFile), { what: 'the engine to start' });
    const pids = fs.readFileSync(pidFile, 'utf8').trim().split(/\s+/).map(Number);
    leftovers.push(...pids);
    main.evaluate(() => window.__TAVRIN__.invoke('quit_app')).catch(() => {});
    assert.deepEqual(await app.waitExit(), { code: 0, signal: null });
    assert.ok(pids.every(alive), 'the engine and its child run on');
    for (const pid of pids) process.kill(pid, 'SIGKILL');
  });
});
