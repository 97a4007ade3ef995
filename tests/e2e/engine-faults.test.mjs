// In the real app: a stop of the engine ends the processes it started outside its process
// group; an engine printing without end is ended; a browser that cannot be opened ends the
// sign-in with the reason; a clipboard history that cannot be saved leaves a trace in diag.log;
// an accelerator of megabytes is refused.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { standInBase, standInPort } from '../standin-service/address.mjs';
import { startStandIn } from '../standin-service/server.mjs';
import { copyText } from './lib/clipboard.mjs';
import { installStandInEngine } from './lib/engine.mjs';
import { sharedApp, until } from './lib/harness.mjs';

/** The state letter of `pid` ('Z' for a zombie), or null once it has gone altogether. */
function processState(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat[stat.lastIndexOf(')') + 2];
  } catch {
    return null;
  }
}

function parentOf(pid) {
  const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
  return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
}

/** An xdg-open on PATH that fails as it does when no program can open the address. */
function installFailingOpener(dir) {
  const bin = path.join(dir, 'opener-bin');
  fs.mkdirSync(bin, { recursive: true });
  const log = path.join(dir, 'opener.log');
  fs.writeFileSync(path.join(bin, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$1" >> '${log}'\nexit 3\n`, { mode: 0o755 });
  return { env: { PATH: `${bin}:${process.env.PATH}` }, opened: () => (fs.existsSync(log) ? fs.readFileSync(log, 'utf8') : '') };
}

/** Starts `args` on the engine from the main page; the answer lands in window.__runs[key]. */
function startRun(main, key, args) {
  return main.evaluate(
    (k, a) => {
      window.__runs = window.__runs ?? {};
      window.__runs[k] = null;
      window.__TAVRIN__.invoke('vorl_run', { args: a, timeoutMs: 120000 }).then(
        (value) => (window.__runs[k] = { ok: true, value }),
        (error) => (window.__runs[k] = { ok: false, error: String(error) }),
      );
    },
    key,
    args,
  );
}

async function pidsOf(file) {
  await until(() => fs.existsSync(file), { what: `the engine to write ${path.basename(file)}` });
  return fs.readFileSync(file, 'utf8').trim().split(/\s+/).map(Number);
}

const pageText = (page) => page.evaluate(() => document.body.innerText);

describe('engine, sign-in, history file and hotkey faults', () => {
  let standIn;
  let display;
  let app;
  let engineDir;
  let opener;
  const leftovers = [];

  before(async () => {
    standIn = await startStandIn({ port: standInPort });
    assert.equal(standIn.base, standInBase);
  });
  after(async () => {
    // What a failed case left behind, by the ids it wrote.
    for (const pid of leftovers) if (processState(pid) && processState(pid) !== 'Z') process.kill(pid, 'SIGKILL');
    await standIn?.close();
  });
  sharedApp({
    prepare: ({ folders }) => {
      engineDir = installStandInEngine(folders.dir);
      opener = installFailingOpener(folders.dir);
      return { env: { TAVRIN_VORL_DIR: engineDir, ...opener.env } };
    },
    started: (s) => ({ display, app } = s),
  });

  before(async () => {
    await app.invoke('main', 'set_lang', { lang: 'en' });
  });

  it('Ctrl+Shift+X ends what each engine started outside its process group, and leaves no zombie', async () => {
    const main = await app.page('main');
    const setsidFile = path.join(engineDir, 'setsid.pid');
    const daemonFile = path.join(engineDir, 'daemon.pid');
    await startRun(main, 'setsid', ['setsid', setsidFile]);
    await startRun(main, 'daemon', ['daemon', daemonFile]);
    const [setsidEngine, setsidChild] = await pidsOf(setsidFile);
    const [daemonEngine, daemon] = await pidsOf(daemonFile);
    leftovers.push(setsidEngine, setsidChild, daemonEngine, daemon);
    // The daemon's parent ended at once: the toolbox took it over.
    assert.equal(parentOf(daemon), app.proc.pid);
    assert.deepEqual(await main.evaluate(() => window.__runs), { setsid: null, daemon: null });

    display.run('xdotool', ['key', '--clearmodifiers', 'ctrl+shift+x']);
    await until(() => main.evaluate(() => window.__runs.setsid !== null && window.__runs.daemon !== null), {
      what: 'both runs to answer',
    });
    await until(() => [setsidEngine, setsidChild, daemonEngine, daemon].every((pid) => processState(pid) === null), {
      what: 'the engines and what they started to end and be reaped',
    });
  });

  it('reaps an orphan an engine left behind as soon as it ends', async () => {
    const file = path.join(engineDir, 'orphan.pid');
    assert.deepEqual(await app.invoke('main', 'vorl_run', { args: ['orphan', file], timeoutMs: 60000 }), {
      ok: true,
      value: 'left an orphan',
    });
    const [, orphan] = await pidsOf(file);
    leftovers.push(orphan);
    assert.equal(parentOf(orphan), app.proc.pid);
    // Nothing else happens in the toolbox when it ends.
    fs.writeFileSync(`${file}.go`, '');
    await until(() => processState(orphan) === null, { what: 'the orphan to end and be reaped' });
  });

  it('ends an engine that prints without end, with what it started', async () => {
    const file = path.join(engineDir, 'flood.pid');
    const answer = app.invoke('main', 'vorl_run', { args: ['flood', file], timeoutMs: 120000 });
    const [engine, daemon] = await pidsOf(file);
    leftovers.push(engine, daemon);
    assert.deepEqual(await answer, { ok: false, error: 'The engine printed more than 64 MiB — stopped' });
    await until(() => processState(engine) === null && processState(daemon) === null, { what: 'the flood to end' });
  });

  it('refuses an accelerator of megabytes without storing it', async () => {
    const huge = 'Ctrl+'.repeat(1024 * 1024) + 'D';
    assert.deepEqual(await app.invoke('main', 'hotkey_set', { toolId: 'trim', accelerator: huge }), {
      ok: false,
      error: 'unknown key: Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ct…',
    });
    assert.ok(fs.statSync(path.join(app.dataDir, 'hotkeys.json')).size < 1024);
  });

  it('writes one diag.log line when the history cannot be saved, and saves it whole again later', async () => {
    const history = async () => (await app.invoke('main', 'clipboard_list')).value.map((item) => item.text);
    const file = path.join(app.dataDir, 'clipboard.json');
    const failures = () => app.diagLines('clipboard: save failed');
    copyText(display, 'saved first');
    await until(async () => (await history())[0] === 'saved first', { what: 'the first copy' });
    assert.deepEqual(failures(), []);

    // A folder in the way of the file: every save fails.
    fs.rmSync(file);
    fs.mkdirSync(file);
    copyText(display, 'only in memory');
    await until(() => failures().length > 0, { what: 'the diag.log line' });
    assert.deepEqual(failures(), ['clipboard: save failed: Is a directory']);
    copyText(display, 'also only in memory');
    // Listed means saved or not saved: the save runs before the list can see the entry.
    await until(async () => (await history())[0] === 'also only in memory', { what: 'the second copy' });
    assert.deepEqual(failures(), ['clipboard: save failed: Is a directory']);

    fs.rmdirSync(file);
    copyText(display, 'saved again');
    await until(async () => (await history())[0] === 'saved again', { what: 'the copy after the way is free' });
    const saved = JSON.parse(fs.readFileSync(file, 'utf8')).items.map((item) => item.text);
    assert.deepEqual(saved, ['saved again', 'also only in memory', 'only in memory', 'saved first']);
    assert.equal(failures().length, 1);
  });

  it('ends the sign-in with the reason when the browser cannot be opened', async () => {
    const main = await app.page('main');
    await main.evaluate(() => localStorage.setItem('tavrin-lang', 'en'));
    await main.reload();
    await until(() => main.evaluate(() => window.__TAVRIN__ !== undefined), { what: 'the bridge after the reload' });
    const press = (label) =>
      until(
        () =>
          main.evaluate((wanted) => {
            const found = Array.from(document.querySelectorAll('button')).find(
              (b) => b.textContent.trim() === wanted || b.querySelector('.side-item-label')?.textContent === wanted,
            );
            if (!found || found.disabled) return false;
            found.click();
            return true;
          }, label),
        { what: `the button ${label}` },
      );
    await press('Account');
    await press('Sign in / Sign up');
    await until(async () => (await pageText(main)).includes('Could not open the browser: '), { what: 'the failure' });
    const alert = await main.evaluate(() => Array.from(document.querySelectorAll('[role="alert"]'), (e) => e.textContent));
    assert.deepEqual(alert, ['Could not open the browser: xdg-open found no program to open it (exit code 3)']);
    // The attempt has ended: no code, the button is back, and the opener was asked once.
    await until(() => main.evaluate(() => document.querySelector('.account-code') === null), { what: 'the code to go' });
    assert.match(opener.opened(), new RegExp(`^${standInBase.replace(/[.*+?^${}()|[\]\\/]/g, '\\$&')}/signin\\?state=`));
  });
});
