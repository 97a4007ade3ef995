// The X clipboard from outside the toolbox, as another program sees it.
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { exePath, until } from './harness.mjs';
import { describeFailure, endingOf, readyLine } from './processes.mjs';

/** Copies `text` like an ordinary program (xclip keeps serving it in the background). */
export function copyText(display, text) {
  // xclip forks a server that keeps its standard streams: do not wait on them.
  const r = spawnSync('xclip', ['-selection', 'clipboard'], {
    input: text,
    env: display.env(),
    stdio: ['pipe', 'ignore', 'ignore'],
    timeout: 10000,
  });
  if (r.status !== 0) throw new Error(`xclip failed: ${r.status} ${r.error ?? ''}`);
}

/** Copies `text` the way a password manager does; resolves once the offer stands. */
export function copySecret(display, text) {
  const tool = process.env.TAVRIN_CLIP_OFFER ?? path.join(path.dirname(exePath), 'tests', 'native', 'clip_offer');
  const child = display.spawn(tool, [text], { stdio: ['ignore', 'pipe', 'pipe'] });
  display.procs.push(child);
  return readyLine(child);
}

/**
 * Copies `count` texts in a row ("PREFIX N " and `size` letters), each as soon as the one before
 * was read; resolves with how many were read.
 */
export function copyBurst(display, count, size, prefix) {
  const tool = path.join(path.dirname(exePath), 'tests', 'native', 'clip_burst');
  const child = display.spawn(tool, [String(count), String(size), prefix], { stdio: ['ignore', 'pipe', 'pipe'] });
  display.procs.push(child);
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => (out += d));
    // Once its output is all in.
    child.on('close', () => {
      const done = /^done (\d+)$/m.exec(out);
      if (child.exitCode === 0 && done) resolve(Number(done[1]));
      else reject(new Error(describeFailure(child, endingOf(child))));
    });
  });
}

export function readClipboard(display) {
  return display.run('xclip', ['-selection', 'clipboard', '-o']);
}

/** Another program holding a global shortcut until the display stops. */
export function holdShortcut(display, accelerator) {
  const tool = path.join(path.dirname(exePath), 'tests', 'native', 'hold_shortcut');
  const child = display.spawn(tool, [accelerator], { stdio: ['ignore', 'pipe', 'pipe'] });
  display.procs.push(child);
  return readyLine(child);
}

/** The texts of the clipboard history, newest first. */
export async function historyTexts(app) {
  const r = await app.invoke('main', 'clipboard_list');
  if (!r.ok) throw new Error(r.error);
  return r.value.map((item) => item.text);
}

/**
 * Waits until the listener's handling of a clipboard change is over, with whatever it led to:
 * first for its diag.log `line` beyond the first `seen` ones, then copies `sentinel` and waits
 * until that is recorded. The listener handles the changes one after another and the recorder
 * records in that order, so a record the change led to would be there by then.
 */
export async function settleWithCopy(app, line, seen, sentinel) {
  await app.waitDiag(line, seen);
  copyText(app.display, sentinel);
  await until(async () => (await historyTexts(app))[0] === sentinel, { what: `the copy of ${JSON.stringify(sentinel)} recorded` });
}
