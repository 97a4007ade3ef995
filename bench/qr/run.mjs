// QR benchmark: the pages' encoder and reader in the real web engine over the debugging protocol,
// each figure beside the same work in node in the same run (runs alternated) and their ratio;
// zbarimg's time on the same image files is printed for reference. Prints medians.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import vm from 'node:vm';
import { App, Display } from '../../tests/e2e/lib/harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(here, '../../web');
const runs = Number(process.env.RUNS ?? 15);

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

/** The encoder and reader as one script that defines the global `QrBench`, built like the pages. */
async function bundle() {
  const vite = await import(pathToFileURL(createRequire(path.join(webDir, 'package.json')).resolve('vite')).href);
  const out = await vite.build({
    configFile: false,
    root: webDir,
    logLevel: 'warn',
    build: {
      target: 'chrome102',
      write: false,
      minify: true,
      lib: { entry: path.join(here, 'entry.ts'), formats: ['iife'], name: 'QrBench', fileName: () => 'qr-bench.js' },
    },
  });
  return (Array.isArray(out) ? out[0] : out).output[0].code;
}

// A random text of `bytes` UTF-8 bytes in byte mode (lower-case letters keep it out of the other modes).
function byteText(bytes, seed) {
  let state = seed;
  let text = '';
  while (text.length < bytes) {
    state = (state * 1103515245 + 12345) % 2147483648;
    text += 'abcdefghijklmnopqrstuvwxyz0123456789 ./:-'[state % 41];
  }
  return text;
}

const encodeCases = [
  { label: '2953 bytes, version 40 at L', text: byteText(2953, 1), level: 'L', version: 40, targetMs: 16 },
  { label: '100-byte text at M', text: byteText(100, 2), level: 'M', targetMs: 4 },
];

const codeText = 'https://tavrin.example/qr/benchmark?photo=1&text=岚舟工具箱';

/**
 * Photo-like images: a smooth coloured background with grain and a little blur, and (unless
 * `code` is false) a slightly rotated printed code made by qrencode.
 */
function makeImages(dir) {
  const code = path.join(dir, 'code.png');
  execFileSync('qrencode', ['-8', '-l', 'M', '-s', '10', '-m', '4', '-o', code], { input: codeText });
  const photo = (name, width, height, codeScale) => {
    const file = path.join(dir, name);
    const background = ['-size', `${Math.round(width / 10)}x${Math.round(height / 10)}`, '-seed', '5', 'plasma:wheat-steelblue', '-resize', `${width}x${height}!`];
    const printed = codeScale
      ? ['(', code, '-resize', `${codeScale}%`, '-background', 'white', '-rotate', '7', ')', '-gravity', 'center', '-geometry', '+60+40', '-composite']
      : [];
    execFileSync('convert', [...background, ...printed, '-attenuate', '0.5', '+noise', 'Gaussian', '-blur', '0x0.7', '-quality', '90', file]);
    return file;
  };
  return [
    { label: '1000 × 1000 photo with a code', file: photo('photo-1000.jpg', 1000, 1000, 100), hasCode: true, targetMs: 100 },
    { label: '2000 × 1500 photo with a code', file: photo('photo-2000.jpg', 2000, 1500, 180), hasCode: true, targetMs: 250 },
    { label: '2000 × 1500 photo without a code', file: photo('plain-2000.jpg', 2000, 1500, 0), hasCode: false, targetMs: 300 },
  ];
}

function rgbaOf(file) {
  const [width, height] = execFileSync('identify', ['-format', '%w %h', file]).toString().split(' ').map(Number);
  const data = execFileSync('convert', [file, '-depth', '8', 'rgba:-'], { maxBuffer: 1 << 30 });
  return { width, height, data };
}

function zbarMs(file) {
  const times = [];
  let read = null;
  for (let run = 0; run < 5; run += 1) {
    const start = process.hrtime.bigint();
    try {
      read = execFileSync('zbarimg', ['--quiet', '--raw', '-Sbinary', file], { stdio: ['ignore', 'pipe', 'ignore'] }).toString();
    } catch {
      read = null;
    }
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  return { ms: median(times), read };
}

const line = (label, engine, node, target) =>
  `  ${label}: ${engine.toFixed(2)} ms in the engine (target <= ${target}${engine <= target ? '' : ', MISSED'}), ` +
  `${node.toFixed(2)} ms in node, ratio ${(engine / node).toFixed(2)}`;

const code = await bundle();
// In node's own global context: a separate vm context would slow every global lookup down.
const inNode = vm.runInThisContext(`${code}\nQrBench`);

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'qr-bench-'));
const display = await Display.start();
const app = await App.launch(display);
try {
  const main = await app.page('main');
  await main.evaluate(code);

  // Each run: one timed call in the engine, then the same call in node.
  const engineEncode = (text, level, times) =>
    main.evaluate(
      (t, l, n) => {
        const spent = [];
        let symbol;
        for (let i = 0; i < n; i += 1) {
          const start = performance.now();
          symbol = QrBench.encodeQr(t, l);
          spent.push(performance.now() - start);
        }
        return { spent, version: symbol.version };
      },
      text,
      level,
      times,
    );
  const nodeEncode = (text, level, times) => {
    const spent = [];
    let symbol;
    for (let i = 0; i < times; i += 1) {
      const start = performance.now();
      symbol = inNode.encodeQr(text, level);
      spent.push(performance.now() - start);
    }
    return { spent, version: symbol.version };
  };

  console.log(`qr: encodeQr, median of ${runs * 10} calls, engine and node alternated`);
  for (const { label, text, level, version, targetMs } of encodeCases) {
    engineEncode(text, level, 5);
    nodeEncode(text, level, 5);
    const engine = [];
    const node = [];
    for (let run = 0; run < runs; run += 1) {
      const e = await engineEncode(text, level, 10);
      const n = nodeEncode(text, level, 10);
      if (version && (e.version !== version || n.version !== version)) throw new Error(`${label}: version ${e.version}/${n.version}`);
      engine.push(...e.spent);
      node.push(...n.spent);
    }
    console.log(line(label, median(engine), median(node), targetMs));
  }

  console.log(`qr: decodeQr, median of ${runs} calls, engine and node alternated; zbarimg on the same file (whole process, median of 5)`);
  for (const image of makeImages(work)) {
    const pixels = rgbaOf(image.file);
    await main.evaluate(
      (width, height, base64) => {
        const binary = atob(base64);
        const data = new Uint8ClampedArray(binary.length);
        for (let i = 0; i < binary.length; i += 1) data[i] = binary.charCodeAt(i);
        window.__qrPixels = { width, height, data };
      },
      pixels.width,
      pixels.height,
      pixels.data.toString('base64'),
    );
    const nodePixels = { width: pixels.width, height: pixels.height, data: new Uint8ClampedArray(pixels.data) };
    const engineDecode = () =>
      main.evaluate(() => {
        const start = performance.now();
        const result = QrBench.decodeQr(window.__qrPixels);
        return { ms: performance.now() - start, text: result ? result.text : null };
      });
    const nodeDecode = () => {
      const start = performance.now();
      const result = inNode.decodeQr(nodePixels);
      return { ms: performance.now() - start, text: result ? result.text : null };
    };
    const expected = image.hasCode ? codeText : null;
    const engine = [];
    const node = [];
    for (let run = 0; run < runs + 2; run += 1) {
      const e = await engineDecode();
      const n = nodeDecode();
      if (e.text !== expected || n.text !== expected) throw new Error(`${image.label}: read ${JSON.stringify(e.text)} / ${JSON.stringify(n.text)}`);
      // The first two runs warm up.
      if (run >= 2) {
        engine.push(e.ms);
        node.push(n.ms);
      }
    }
    const zbar = zbarMs(image.file);
    const zbarRead = zbar.read === null ? 'no code' : zbar.read === codeText ? 'the code' : 'another text';
    console.log(`${line(image.label, median(engine), median(node), image.targetMs)}; zbarimg ${zbar.ms.toFixed(1)} ms (${zbarRead})`);
  }
} finally {
  await app.cleanup();
  await display.stop();
  fs.rmSync(work, { recursive: true, force: true });
}
