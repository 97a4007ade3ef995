// scripts/run as a user meets it: started from a terminal without a display, it sets up only
// what running needs, starts its own virtual display and the toolbox, and a Ctrl+C ends both
// quietly, the toolbox first.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import fsp from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { exePath, repoRoot, until } from './lib/harness.mjs';
import { startProcess, stopProcess } from './lib/processes.mjs';

describe('scripts/run', () => {
  let dir;
  let run;

  before(async () => {
    dir = await fsp.mkdtemp(path.join(os.tmpdir(), 'tavrin-run-'));
  });

  after(async () => {
    await stopProcess(run);
    await fsp.rm(dir, { recursive: true, force: true });
  });

  it('ends the toolbox and then its display on Ctrl+C, with code 0 and no lost X connection', async () => {
    // The project's scripts beside its real pages, and a build folder whose one target brings
    // the toolbox under test: the toolbox's data folder is then this test's own.
    const root = path.join(dir, 'root');
    fs.mkdirSync(path.join(root, 'scripts'), { recursive: true });
    for (const script of ['setup', 'run']) fs.copyFileSync(path.join(repoRoot, 'scripts', script), path.join(root, 'scripts', script));
    // The pages' packages as set up (their lock file and its stamp), so that setup finds them up
    // to date and never reinstalls the project's own, offline.
    const lock = fs.readFileSync(path.join(repoRoot, 'web', 'package-lock.json'));
    fs.mkdirSync(path.join(root, 'web', 'node_modules'), { recursive: true });
    fs.writeFileSync(path.join(root, 'web', 'package-lock.json'), lock);
    fs.writeFileSync(path.join(root, 'web', 'node_modules', '.tavrin-lock-stamp'), `${createHash('sha256').update(lock).digest('hex')}\n`);
    const project = path.join(dir, 'project');
    const build = path.join(dir, 'build');
    fs.mkdirSync(project);
    fs.writeFileSync(
      path.join(project, 'CMakeLists.txt'),
      'cmake_minimum_required(VERSION 3.25)\nproject(toolbox_under_test NONE)\n' +
        `add_custom_target(tavrin-toolbox COMMAND \${CMAKE_COMMAND} -E copy "${exePath}" "\${CMAKE_BINARY_DIR}/tavrin-toolbox")\n`,
    );
    execFileSync('cmake', ['-S', project, '-B', build, '-G', 'Ninja'], { stdio: 'ignore' });
    const home = path.join(dir, 'home');
    const runtime = path.join(dir, 'runtime');
    for (const folder of [home, runtime]) fs.mkdirSync(folder, { mode: 0o700 });

    const env = { ...process.env, HOME: home, XDG_RUNTIME_DIR: runtime, TAVRIN_BUILD_DIR: build };
    delete env.DISPLAY;
    delete env.QTWEBENGINE_REMOTE_DEBUGGING;
    // In a process group of its own, as a terminal's foreground job.
    run = startProcess('bash', [path.join(root, 'scripts', 'run')], { name: 'scripts/run', env, stdio: ['ignore', 'pipe', 'pipe'] });
    let output = '';
    run.stdout.on('data', (d) => (output += d));
    run.stderr.on('data', (d) => (output += d));
    // Once its output is complete too.
    let ending = null;
    run.once('close', (code, signal) => (ending = { code, signal }));
    // A shell started with SIGINT ignored could not stand for a terminal's job.
    const ignored = BigInt(`0x${fs.readFileSync(`/proc/${run.pid}/status`, 'utf8').match(/^SigIgn:\s+(\w+)$/m)[1]}`);
    assert.equal(ignored & 2n, 0n, 'SIGINT is ignored by the test runner');

    await until(() => output.includes('[岚舟] 悬浮球实际尺寸'), { timeout: 120000, what: "the toolbox's start" });
    const display = output.match(/virtual X display \(:(\d+), Xvfb\)/)?.[1];
    assert.ok(display, output);
    const displayUp = () => {
      try {
        execFileSync('xprop', ['-display', `:${display}`, '-root', '_NET_SUPPORTING_WM_CHECK'], { stdio: 'ignore', timeout: 15000 });
        return true;
      } catch {
        return false;
      }
    };
    assert.ok(displayUp());

    process.kill(-run.pid, 'SIGINT');
    assert.deepEqual(await until(() => ending, { timeout: 60000, what: 'scripts/run to end' }), { code: 0, signal: null }, output);
    assert.doesNotMatch(output, /X11 connection broke|fatal IO error/);
    // Only what building and running need was checked, one line a step.
    assert.match(output, /^setup: checking \d+ Debian packages for building and running$/m);
    assert.match(output, /^setup: npm packages of web up to date$/m);
    assert.doesNotMatch(output, /^setup: .*tests\/e2e/m);
    // The display went after the toolbox, before the script ended.
    assert.equal(displayUp(), false);
  });
});
