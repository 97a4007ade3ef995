// The file-hash panel on the real app under Xvfb: a 1 GiB file (SHA-256 only) against
// `sha256sum`, and a 64 MiB file (all four sums) against md5sum, sha1sum, sha256sum and
// sha512sum run one after another, each pair alternated in the same run. The panel's time runs
// in the page from the file input's change to the shown result; the sums it shows are checked
// against the tools' output.
import { execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { performance } from 'node:perf_hooks';
import { App, Display } from '../../tests/e2e/lib/harness.mjs';
import { median, report } from '../lib/report.mjs';
import { withoutNetworkRecording } from '../lib/page.mjs';

const rounds = Number(process.env.ROUNDS ?? 3);
const GiB = 1024 * 1024 * 1024;
const MiB = 1024 * 1024;

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrin-bench-hash-'));
// Sparse: no disk space and no minutes of writing; every reader gets the same zeros.
const large = path.join(dir, 'large.bin');
fs.writeFileSync(large, '');
fs.truncateSync(large, GiB);
const middle = path.join(dir, 'middle.bin');
{
  const out = fs.openSync(middle, 'w');
  for (let written = 0; written < 64 * MiB; written += 4 * MiB) fs.writeSync(out, randomBytes(4 * MiB));
  fs.closeSync(out);
}

/** Runs the tools one after another on `file`: their wall time in ms and their sums. */
function coreutils(tools, file) {
  const start = performance.now();
  const sums = {};
  for (const tool of tools) sums[tool] = execFileSync(tool, [file], { encoding: 'utf8' }).split(' ')[0];
  return { ms: performance.now() - start, sums };
}

const display = await Display.start();
const app = await App.launch(display);
try {
  const main = await withoutNetworkRecording(await app.page('main'));

  /** One panel run on `file`: ms from the input's change to the result, and the sums shown. */
  async function panel(file) {
    // A fresh page each time, so one run's memory is not the next one's.
    await main.goto('app://localhost/index.html?tool=file-hash&lang=en');
    const input = await main.waitForSelector('.tool-stage input[type="file"]');
    await main.evaluate(() => {
      window.__hashStart = null;
      document.addEventListener('change', () => (window.__hashStart = performance.now()), true);
    });
    await input.uploadFile(file);
    const name = path.basename(file);
    const handle = await main.waitForFunction(
      (expected) => {
        const head = document.querySelector('.hash-file-head');
        const failed = document.querySelector('.tool-stage .notice.is-error');
        if (failed) return { error: failed.textContent };
        if (!head || !head.textContent.startsWith(expected) || window.__hashStart === null) return null;
        const rows = {};
        for (const row of document.querySelectorAll('.hash-row')) rows[row.dataset.algo] = row.querySelector('.hash-value').textContent;
        return { ms: performance.now() - window.__hashStart, rows };
      },
      { timeout: 0, polling: 'mutation' },
      name,
    );
    const result = await handle.jsonValue();
    if (result.error) throw new Error(`the panel failed on ${name}: ${result.error}`);
    return result;
  }

  function check(shown, sums, algos) {
    const expected = { MD5: sums.md5sum, 'SHA-1': sums.sha1sum, 'SHA-256': sums.sha256sum, 'SHA-512': sums.sha512sum };
    for (const algo of algos) {
      if (shown[algo] !== expected[algo]) throw new Error(`${algo}: the panel shows ${shown[algo]}, the tool ${expected[algo]}`);
    }
  }

  // Both files into the page cache once, so that no run reads the disk.
  for (const file of [large, middle]) execFileSync('cat', [file], { stdio: ['ignore', 'ignore', 'inherit'] });

  const cases = [
    { file: middle, tools: ['md5sum', 'sha1sum', 'sha256sum', 'sha512sum'], algos: ['MD5', 'SHA-1', 'SHA-256', 'SHA-512'] },
    { file: large, tools: ['sha256sum'], algos: ['SHA-256'] },
  ];
  for (const one of cases) {
    one.page = [];
    one.tool = [];
  }
  for (let round = 0; round < rounds + 1; round++) {
    for (const one of cases) {
      const shown = await panel(one.file);
      const reference = coreutils(one.tools, one.file);
      check(shown.rows, reference.sums, one.algos);
      // The first round warms the page and the tools up.
      if (round === 0) continue;
      one.page.push(shown.ms);
      one.tool.push(reference.ms);
    }
  }

  console.log(`hash: the file-hash panel, medians of ${rounds} alternated rounds`);
  report({
    figure: 'File-hash panel, 64 MiB file, four sums',
    value: median(cases[0].page),
    reference: median(cases[0].tool),
    referenceName: 'md5sum + sha1sum + sha256sum + sha512sum',
    target: 2,
  });
  report({
    figure: 'File-hash panel, 1 GiB file, SHA-256',
    value: median(cases[1].page),
    reference: median(cases[1].tool),
    referenceName: 'sha256sum',
    target: 2,
  });
} finally {
  await app.cleanup();
  await display.stop();
  fs.rmSync(dir, { recursive: true, force: true });
}
