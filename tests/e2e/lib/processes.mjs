// Every process the end-to-end harness starts, each in its own process group and stopped by its
// id in every outcome: by the code that started it, or at the latest when node exits (also after
// an uncaught error or on SIGINT/SIGTERM/SIGHUP). The handles are unref'd, so a forgotten process
// never keeps a suite alive; the exit hook stops it instead.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const running = new Set();
const errorTail = 16 * 1024;

/**
 * Starts `cmd` detached, in a new process group. `name` labels it in errors; its standard error
 * is kept (the last 16 KiB) when `stdio[2]` is 'pipe'.
 */
export function startProcess(cmd, args, { name = path.basename(cmd), env, cwd, stdio = ['ignore', 'ignore', 'pipe'] } = {}) {
  const child = spawn(cmd, args, { env, cwd, stdio, detached: true });
  child.label = name;
  child.errors = '';
  child.stderr?.on('data', (d) => {
    child.errors = (child.errors + d).slice(-errorTail);
  });
  // Node reports a failed exec (missing or not executable) only later, as an 'error' event.
  child.on('error', () => {});
  if (child.pid === undefined) {
    child.errors = `cannot run ${cmd}: missing or not executable\n`;
  } else {
    running.add(child);
    child.once('exit', () => running.delete(child));
  }
  child.unref();
  for (const stream of child.stdio) stream?.unref?.();
  return child;
}

export function hasEnded(child) {
  return child.exitCode !== null || child.signalCode !== null || child.pid === undefined;
}

/** How a process ended, for an error message: "exited with code 3" or "was killed by SIGSEGV". */
export function endingOf(child) {
  if (child.pid === undefined) return 'could not be started';
  return child.signalCode ? `was killed by ${child.signalCode}` : `exited with code ${child.exitCode}`;
}

/** The program's name and its own error output, for an error message. */
export function describeFailure(child, what) {
  const output = child.errors.trim();
  return `${child.label} ${what}${output ? `; its error output:\n${output}` : ' with no error output'}`;
}

function signalGroup(pid, signal) {
  try {
    process.kill(-pid, signal);
  } catch {
    // already gone
  }
}

function ended(child, timeout) {
  if (hasEnded(child)) return Promise.resolve(true);
  return new Promise((resolve) => {
    const timer = setTimeout(() => resolve(false), timeout);
    child.once('exit', () => {
      clearTimeout(timer);
      resolve(true);
    });
  });
}

/** Stops a process group: SIGTERM, then SIGKILL when it is still there after 5 s. */
export async function stopProcess(child) {
  if (!child || hasEnded(child)) return;
  signalGroup(child.pid, 'SIGTERM');
  if (!(await ended(child, 5000))) {
    signalGroup(child.pid, 'SIGKILL');
    await ended(child, 5000);
  }
}

/** Whether a process id belongs to a live process (a zombie has ended). */
export function isAlive(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat.slice(stat.lastIndexOf(')') + 2, stat.lastIndexOf(')') + 3) !== 'Z';
  } catch {
    return false;
  }
}

// Synchronous, for the exit hook: the event loop no longer runs, so ended children are zombies
// and we poll /proc instead of waiting for exit events.
function stopAllNow() {
  const pids = [...running].filter((child) => !hasEnded(child)).map((child) => child.pid);
  running.clear();
  for (const pid of pids) signalGroup(pid, 'SIGTERM');
  const pause = new Int32Array(new SharedArrayBuffer(4));
  const end = Date.now() + 3000;
  while (pids.some(isAlive) && Date.now() < end) Atomics.wait(pause, 0, 0, 20);
  for (const pid of pids.filter(isAlive)) signalGroup(pid, 'SIGKILL');
}

process.on('exit', stopAllNow);
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.once(signal, () => {
    stopAllNow();
    process.kill(process.pid, signal);
  });
}

/** Resolves with `child` once it prints "ready"; rejects when it ends first or stays silent. */
export function readyLine(child, timeout = 15000) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(describeFailure(child, 'printed no "ready" in time'))), timeout);
    child.stdout.on('data', (d) => {
      if (String(d).includes('ready')) {
        clearTimeout(timer);
        resolve(child);
      }
    });
    child.on('exit', () => {
      clearTimeout(timer);
      reject(new Error(describeFailure(child, endingOf(child))));
    });
  });
}
