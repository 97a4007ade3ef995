// Large data through the bridge and the GUI thread under long commands, each figure beside its
// reference measured in the same run, in alternating rounds:
// - a 64 MB argument and its 64 MB answer (greet), and write_file_base64 / read_file_base64 of
//   45 MiB, against the same JSON round trip of those values in the page alone;
// - a small command (greet) from the ball's page while the main page runs a long command
//   (vorl_image of 24 MiB, write_file_base64 of 45 MiB, archive_extract of a 1 GiB archive),
//   against the same command with nothing else running.
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { App, Display } from '../../tests/e2e/lib/harness.mjs';
import { median, report } from '../lib/report.mjs';
import { withoutNetworkRecording } from '../lib/page.mjs';

const rounds = Number(process.env.ROUNDS ?? 3);
const MiB = 1024 * 1024;

const display = await Display.start();
const app = await App.launch(display);
const work = path.join(app.tmp, 'bulk');
fs.mkdirSync(work, { recursive: true });
const image = path.join(work, 'image.png');
fs.writeFileSync(image, crypto.randomBytes(24 * MiB));
const payload = path.join(work, 'payload.bin');
fs.writeFileSync(payload, crypto.randomBytes(45 * MiB));
// A gibibyte of zeros packs small: the extraction's time goes to writing it out.
const archive = path.join(work, 'zeros.zip');
execFileSync('python3', ['-c', `
import zipfile
with zipfile.ZipFile(${JSON.stringify(archive)}, 'w', zipfile.ZIP_DEFLATED) as z:
    with z.open('zeros.bin', 'w', force_zip64=True) as f:
        block = bytes(${MiB})
        for _ in range(1024): f.write(block)
`]);

try {
  const main = await withoutNetworkRecording(await app.page('main'));
  const ball = await withoutNetworkRecording(await app.page('ball'));
  const samples = { big: [], bigPage: [], write: [], writePage: [], read: [], readPage: [] };
  const during = { idle: [], vorl_image: [], write_file_base64: [], archive_extract: [] };

  /** Greets from the ball's page in a loop until `work` has ended; answers each greet's time. */
  async function greetsDuring(work) {
    await ball.evaluate(() => {
      window.greetTimes = [];
      window.greetsStop = false;
      void (async () => {
        while (!window.greetsStop) {
          const s = performance.now();
          await window.__TAVRIN__.invoke('greet', { name: 'x' });
          window.greetTimes.push(performance.now() - s);
          await new Promise((r) => setTimeout(r, 5));
        }
      })();
    });
    await work();
    return ball.evaluate(() => {
      window.greetsStop = true;
      return window.greetTimes;
    });
  }

  for (let round = 0; round < rounds + 1; round++) {
    const page = await main.evaluate(async (payload) => {
      const t = window.__TAVRIN__;
      const out = {};
      const name = 'a'.repeat(64 * 1024 * 1024);
      let s = performance.now();
      const answer = await t.invoke('greet', { name });
      out.big = performance.now() - s;
      if (answer.length !== name.length + 8) throw new Error('bad answer');
      s = performance.now();
      const copy = JSON.parse(JSON.stringify({ name }));
      JSON.parse(JSON.stringify(`Hello, ${copy.name}!`));
      out.bigPage = performance.now() - s;

      s = performance.now();
      const data = await t.invoke('read_file_base64', { path: payload });
      out.read = performance.now() - s;
      s = performance.now();
      JSON.parse(JSON.stringify(data));
      out.readPage = performance.now() - s;

      s = performance.now();
      await t.invoke('write_file_base64', { path: `${payload}.copy`, data });
      out.write = performance.now() - s;
      s = performance.now();
      JSON.parse(JSON.stringify({ path: `${payload}.copy`, data }));
      out.writePage = performance.now() - s;
      return out;
    }, payload);
    if (!fs.readFileSync(`${payload}.copy`).equals(fs.readFileSync(payload))) throw new Error('the copy differs');

    const idle = await greetsDuring(() => new Promise((r) => setTimeout(r, 1000)));
    const longCommands = {
      vorl_image: () => main.evaluate((p) => window.__TAVRIN__.invoke('vorl_image', { path: p }).then(() => null), image),
      write_file_base64: async () => {
        await main.evaluate((p) => window.__TAVRIN__.invoke('write_file_base64', { path: `${p}.copy`, data: window.bulkData }).then(() => null), payload);
      },
      archive_extract: async () => {
        await main.evaluate((p) => window.__TAVRIN__.invoke('archive_extract', { path: p }).then(() => null), archive);
        for (const entry of fs.readdirSync(work)) {
          if (entry.startsWith('zeros') && entry !== 'zeros.zip') fs.rmSync(path.join(work, entry), { recursive: true });
        }
      },
    };
    // The text is made first, so the page's own work for it is not counted as the program's.
    await main.evaluate((p) => window.__TAVRIN__.invoke('read_file_base64', { path: p }).then((d) => (window.bulkData = d)), payload);
    const meanwhile = {};
    for (const [name, run] of Object.entries(longCommands)) meanwhile[name] = await greetsDuring(run);
    if (round === 0) continue;  // warm-up
    for (const key of Object.keys(samples)) samples[key].push(page[key]);
    during.idle.push(...idle);
    for (const name of Object.keys(longCommands)) during[name].push(...meanwhile[name]);
  }

  const worst = (values) => Math.max(...values);
  console.log(`large data through the bridge, medians over ${rounds} alternating rounds`);
  const pageOnly = 'the same JSON round trip in the page alone';
  report({ figure: 'command round trip, 64 MB argument and answer', value: median(samples.big), reference: median(samples.bigPage), referenceName: pageOnly, target: 3 });
  report({ figure: 'write_file_base64 of 45 MiB', value: median(samples.write), reference: median(samples.writePage), referenceName: pageOnly, target: 3 });
  report({ figure: 'read_file_base64 of 45 MiB', value: median(samples.read), reference: median(samples.readPage), referenceName: pageOnly, target: 3 });
  console.log('a small command from another window while a long command runs (slowest answer)');
  for (const name of ['vorl_image', 'write_file_base64', 'archive_extract']) {
    report({
      figure: `greet from the ball during ${name}`,
      value: worst(during[name]),
      reference: median(during.idle),
      referenceName: 'greet with nothing else running (median)',
      limit: 50,
    });
  }
} finally {
  await app.cleanup();
  await display.stop();
}
