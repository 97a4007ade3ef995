// File tools through the page: the `json` text operation on a 4 MB JSON file (fileops_text,
// called from the main page, result received there) against `jq .` on the same file, measured
// in alternating rounds of the same run. (The native file benchmarks are bench_files.)
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { performance } from 'node:perf_hooks';
import { App, Display } from '../../tests/e2e/lib/harness.mjs';
import { median, report } from '../lib/report.mjs';
import { withoutNetworkRecording } from '../lib/page.mjs';

const rounds = Number(process.env.ROUNDS ?? 7);
const limit = 4 * 1024 * 1024;

/** Compact JSON just under 4 MiB: records with strings, numbers, nesting and some Chinese. */
function jsonText() {
  const records = [];
  let size = 2;
  for (let i = 0; ; i++) {
    const record = {
      id: i,
      name: `item ${i}`,
      tags: ['alpha', 'beta', i % 3 ? 'gamma' : '数据'],
      price: Math.round(i * 1.37 * 100) / 100,
      ok: i % 2 === 0,
      owner: { city: i % 5 ? 'Berlin' : '上海', zip: String(10000 + (i % 9000)), note: null },
    };
    const bytes = Buffer.byteLength(JSON.stringify(record));
    if (size + bytes + 1 > limit - 64) break;
    records.push(record);
    size += bytes + 1;
  }
  return JSON.stringify(records);
}

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrin-bench-json-'));
const file = path.join(dir, 'data.json');
fs.writeFileSync(file, jsonText());
const display = await Display.start();
const app = await App.launch(display);
try {
  const main = await withoutNetworkRecording(await app.page('main'));
  const tool = [];
  const jq = [];
  for (let round = 0; round < rounds + 1; round++) {
    const ms = await main.evaluate(async (p) => {
      const s = performance.now();
      const r = await window.__TAVRIN__.invoke('fileops_text', { path: p, op: 'json' });
      if (!r.output || r.output.length < 1000) throw new Error('no output');
      return performance.now() - s;
    }, file);
    const t = performance.now();
    const r = spawnSync('sh', ['-c', `jq . "${file}" > /dev/null`]);
    if (r.status !== 0) throw new Error(`jq failed: ${r.stderr}`);
    if (round === 0) continue;
    tool.push(ms);
    jq.push(performance.now() - t);
  }
  console.log(`files: 4 MB JSON formatting, medians of ${rounds} alternating rounds (${(fs.statSync(file).size / 1048576).toFixed(2)} MiB)`);
  report({
    figure: 'JSON formatting of a 4 MB file through the page (fileops_text json)',
    value: median(tool),
    reference: median(jq),
    referenceName: 'jq .',
    target: 0.8,
  });
} finally {
  await app.cleanup();
  await display.stop();
  fs.rmSync(dir, { recursive: true, force: true });
}
