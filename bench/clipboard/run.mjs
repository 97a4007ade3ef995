// Clipboard benchmark, end to end: the program's own share of an external copy, from the moment
// the new owner holds the selection to clipboard://changed in the page, with a history of 200
// entries of 100 characters; beside it, in alternating rounds of the same run, the reference: an
// `xclip -o` read of the new selection started right after the owner changed, with recording
// switched off for that round (the program still reads the new selection, as any clipboard
// watcher does, but its screen does not redraw beside the read).
// Each round starts from a settled program: the previous copy is on the clipboard screen and a
// frame has been drawn since, so no round pays for the previous one's repaint. The page hands
// over the event's time itself (no polling, which would keep the event-loop thread busy).
// (The save half is bench_clipboard.)
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { performance } from 'node:perf_hooks';
import { App, Display, until } from '../../tests/e2e/lib/harness.mjs';
import { median, report } from '../lib/report.mjs';

const rounds = Number(process.env.ROUNDS ?? 40);
const now = () => performance.timeOrigin + performance.now();

/** Makes `text` the clipboard's content; resolves with the time the owner said it holds it. */
function takeOwnership(display, text) {
  return new Promise((resolve, reject) => {
    // -verbose keeps xclip in the foreground and says when it owns the selection; it serves
    // the text until the next owner takes over, then ends.
    const owner = spawn('xclip', ['-selection', 'clipboard', '-verbose'], { env: display.env(), stdio: ['pipe', 'pipe', 'pipe'] });
    let said = '';
    const listen = (d) => {
      said += d;
      if (said.includes('Waiting for selection requests')) resolve({ at: now(), owner });
    };
    owner.stdout.on('data', listen);
    owner.stderr.on('data', listen);
    owner.on('error', reject);
    owner.stdin.end(text);
  });
}

/** Arms the page: resolves with the page's time of the next clipboard://changed. */
function armEvent(main) {
  return main.evaluate(() => {
    window.__nextChange = new Promise((resolve) => (window.__onChange = resolve));
  });
}

/** Switches recording and waits until the page has heard of it and drawn a frame since. */
async function setRecording(main, enabled) {
  await armEvent(main);
  await main.evaluate((on) => window.__TAVRIN__.invoke('clipboard_set_enabled', { enabled: on }), enabled);
  await main.evaluate(() => window.__nextChange);
  await main.evaluate(
    () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve()))),
  );
  await main.evaluate(() => window.__TAVRIN__.invoke('clipboard_enabled'));
}

/**
 * Waits in the page until the clipboard screen shows `marker`, a frame has been drawn after it
 * and the event-loop thread has answered a command, so the next round finds the program idle.
 */
function settle(main, marker) {
  return main.evaluate(
    (m) =>
      new Promise((resolve, reject) => {
        const fail = setTimeout(() => reject(new Error(`the screen never showed ${m}`)), 15000);
        const done = () => {
          observer.disconnect();
          clearTimeout(fail);
          requestAnimationFrame(() =>
            requestAnimationFrame(() => window.__TAVRIN__.invoke('clipboard_enabled').then(() => resolve(), reject)),
          );
        };
        const observer = new MutationObserver(() => document.body.textContent.includes(m) && done());
        if (document.body.textContent.includes(m)) done();
        else observer.observe(document.body, { childList: true, subtree: true, characterData: true });
      }),
    marker,
  );
}

const display = await Display.start();
const folders = await App.prepare();
fs.mkdirSync(folders.dataDir, { recursive: true });
const items = Array.from({ length: 200 }, (_, i) => ({ text: `${String(i).padStart(3, '0')} ${'x'.repeat(96)}`, ts: 1e12 + i }));
fs.writeFileSync(path.join(folders.dataDir, 'clipboard.json'), JSON.stringify({ items }));
const app = await App.launch(display, { folders });
const owners = [];
try {
  const main = await app.page('main');
  await main.evaluate(() =>
    window.__TAVRIN__.listen('clipboard://changed', () => window.__onChange?.(performance.timeOrigin + performance.now())),
  );
  await settle(main, '000 x');
  const share = [];
  const read = [];
  const spawnOnly = [];
  const diagFile = path.join(folders.dataDir, 'diag.log');
  const unrecorded = () =>
    (fs.readFileSync(diagFile, 'utf8').match(/^clipboard: update got=\d+ suppress=false enabled=false$/gm) ?? []).length;
  for (let i = 0; i < 2 * rounds + 2; i++) {
    const marker = `copy ${i}:`;
    const text = `${marker} ${'y'.repeat(90)}`;
    if (i % 2 === 0) {
      await armEvent(main);
      const { at, owner } = await takeOwnership(display, text);
      owners.push(owner);
      const changedAt = await main.evaluate(() => window.__nextChange);
      if (i >= 2) share.push(changedAt - at);
      await settle(main, marker);
      continue;
    }
    await setRecording(main, false);
    const seen = unrecorded();
    const { owner } = await takeOwnership(display, text);
    owners.push(owner);
    const t = now();
    const r = spawnSync('xclip', ['-selection', 'clipboard', '-o'], { env: display.env(), encoding: 'utf8', timeout: 10000 });
    if (r.stdout !== text) throw new Error(`xclip -o read ${JSON.stringify(r.stdout.slice(0, 20))}`);
    if (i >= 2) read.push(now() - t);
    // The program's own read of this copy is over before recording comes back on.
    await until(() => unrecorded() > seen, { interval: 5, what: "the program's read of the copy" });
    // How much of the reference is starting a program at all: xclip that reads nothing.
    const s = now();
    spawnSync('xclip', ['-version'], { env: display.env(), stdio: 'ignore', timeout: 10000 });
    if (i >= 2) spawnOnly.push(now() - s);
    await setRecording(main, true);
  }
  console.log(`clipboard: external copy, medians of ${rounds} alternating rounds`);
  console.log(`  starting xclip alone (xclip -version, program idle): ${median(spawnOnly).toFixed(1)} ms of the reference`);
  report({
    figure: "external copy to clipboard://changed, the program's share",
    value: median(share),
    reference: median(read),
    referenceName: 'xclip -o read right after the owner changed',
    target: 2,
  });
} finally {
  await app.cleanup();
  await display.stop();
  for (const o of owners) if (o.exitCode === null) o.kill();
}
