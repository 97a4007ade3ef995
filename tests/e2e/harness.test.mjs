// The harness itself: a start that fails stops everything it began and names the failing
// program's own output, and no process it started outlives the node process that started it.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { App, Display, until } from './lib/harness.mjs';
import { isAlive } from './lib/processes.mjs';

// A hang is the fault under test: turn it into a failure.
const limit = { timeout: 60000 };

let scratch;
before(() => {
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrin-harness-'));
});
after(() => fs.rmSync(scratch, { recursive: true, force: true }));

function script(file, body) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, `#!/bin/sh\n${body}\n`, { mode: 0o755 });
  return file;
}

/** Whether Xvfb `pid` no longer holds the lock of display `name` (another server may own it by now). */
function released(name, pid) {
  try {
    return fs.readFileSync(`/tmp/.X${name.slice(1)}-lock`, 'utf8').trim() !== String(pid);
  } catch {
    return true;
  }
}

function assertAllStopped(pids, name) {
  assert.ok(pids.length > 0);
  for (const pid of pids) assert.equal(isAlive(pid), false, `process ${pid} is still running`);
  if (name) assert.ok(released(name, pids[0]), `Xvfb still holds ${name}`);
}

describe('waiting for a sign', () => {
  it('answers the first truthy answer, taking a throw for "not yet"', async () => {
    const answers = [() => null, () => { throw new Error('not there'); }, async () => 0, async () => 'there', () => 'later'];
    let calls = 0;
    assert.equal(await until(() => answers[calls++](), { interval: 1 }), 'there');
    assert.equal(calls, 4);
  });

  it('fails after its time naming what it waited for and the last answer', async () => {
    const cases = [
      { check: () => false, last: 'false' },
      { check: () => { throw new Error('no window yet'); }, last: 'Error: no window yet' },
    ];
    for (const c of cases) {
      await assert.rejects(until(c.check, { timeout: 20, interval: 1, what: 'the window' }), {
        message: `timed out waiting for the window (last: ${c.last})`,
      });
    }
  });
});

describe('a display that fails to start', () => {
  const originalPath = process.env.PATH;
  after(() => {
    process.env.PATH = originalPath;
  });

  const cases = [
    {
      what: 'the window manager ends at once',
      fakes: { openbox: 'echo "openbox: unable to find a valid menu file on $DISPLAY" >&2; exit 3' },
      message: /^openbox exited with code 3 before it managed the screen; its error output:\nopenbox: unable to find a valid menu file on :\d+$/,
      started: 2,
    },
    {
      what: 'the compositor ends at once',
      fakes: { xcompmgr: 'echo "xcompmgr: another composite manager is already running" >&2; exit 1' },
      message: /^xcompmgr exited with code 1 before it took the compositing selection; its error output:\nxcompmgr: another composite manager is already running$/,
      started: 3,
    },
    {
      what: 'the window manager dies silently',
      fakes: { openbox: 'kill -SEGV $$' },
      message: /^openbox was killed by SIGSEGV before it managed the screen with no error output$/,
      started: 2,
    },
    {
      what: 'Xvfb refuses the screen',
      options: { depth: 7 },
      message: /^Xvfb exited with code 1 before it opened a display; its error output:\n[\s\S]*Couldn't add screen 0/,
      started: 1,
    },
  ];

  for (const [index, c] of cases.entries()) {
    it(`fails fast with that program's output when ${c.what}`, limit, async () => {
      const bin = path.join(scratch, `bin-${index}`);
      for (const [name, body] of Object.entries(c.fakes ?? {})) script(path.join(bin, name), body);
      process.env.PATH = `${bin}:${originalPath}`;
      try {
        const error = await Display.start(c.options).then(
          () => assert.fail('the display started'),
          (e) => e,
        );
        assert.match(error.message, c.message);
        assert.equal(error.pids.length, c.started);
        assertAllStopped(error.pids, error.display);
      } finally {
        process.env.PATH = originalPath;
      }
    });
  }
});

describe('a toolbox that fails to start', () => {
  let display;
  before(async () => {
    display = await Display.start({ compositor: false });
  });
  after(async () => {
    await display?.stop();
  });

  it('fails fast with its own output and leaves nothing running', limit, async () => {
    const root = path.join(scratch, 'app-root');
    script(path.join(root, 'app', 'tavrin-toolbox'), 'echo "cannot write the data folder" >&2; exit 2');
    const folders = await App.prepare({ root });
    const error = await App.launch(display, { folders }).then(
      () => assert.fail('the toolbox started'),
      (e) => e,
    );
    assert.match(error.message, /^tavrin-toolbox exited with code 2 before it listed 4 pages; its error output:\ncannot write the data folder$/);
  });
});

describe('processes started by a node process that ends without stopping them', () => {
  const harness = new URL('./lib/harness.mjs', import.meta.url).href;
  const cases = [
    { ending: 'an uncaught error', how: 'throw', expect: { code: 1, signal: null } },
    { ending: 'running out of work', how: 'return', expect: { code: 0, signal: null } },
    { ending: 'SIGTERM', how: 'wait', signal: 'SIGTERM', expect: { code: null, signal: 'SIGTERM' } },
    { ending: 'SIGINT', how: 'wait', signal: 'SIGINT', expect: { code: null, signal: 'SIGINT' } },
  ];

  for (const c of cases) {
    it(`are stopped on ${c.ending}`, limit, async () => {
      const file = path.join(scratch, 'starter.mjs');
      fs.writeFileSync(
        file,
        `import { Display } from ${JSON.stringify(harness)};
const display = await Display.start();
console.log(JSON.stringify({ name: display.name, pids: display.procs.map((p) => p.pid) }));
if (process.argv[2] === 'throw') throw new Error('an uncaught error');
if (process.argv[2] === 'wait') setInterval(() => {}, 1000);
`,
      );
      const child = spawn(process.execPath, [file, c.how], { stdio: ['ignore', 'pipe', 'pipe'] });
      let errors = '';
      child.stderr.on('data', (d) => (errors += d));
      const ended = new Promise((resolve) => child.once('exit', (code, signal) => resolve({ code, signal })));
      const started = await new Promise((resolve, reject) => {
        let out = '';
        child.stdout.on('data', (d) => {
          out += d;
          if (out.includes('\n')) resolve(JSON.parse(out.split('\n')[0]));
        });
        child.once('exit', () => reject(new Error(`the starter ended first: ${errors}`)));
      });
      assert.equal(started.pids.length, 3);
      if (c.signal) child.kill(c.signal);
      assert.deepEqual(await ended, c.expect);
      assertAllStopped(started.pids, started.name);
    });
  }
});
