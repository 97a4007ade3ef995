// Markdown renderer benchmark: parse, render and lay out a 32 KB answer in the real web engine,
// a typical one and hostile ones (openers that no closer follows), each beside the same text
// set as one plain text node in the same run. Prints medians and ratios. Then a big answer, a
// table of 30,000 rows, beside the renderer's own markup of it inserted through innerHTML.
//
// The renderer is built here from the page sources into a script of its own (entry.jsx) and
// evaluated in the running main page over the debugging protocol, so the program's own bundle
// carries nothing for the benchmark.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { App, Display } from '../../tests/e2e/lib/harness.mjs';
import { report } from '../lib/report.mjs';
import { denseAnswer, hostileAnswers, tableAnswer, typicalAnswer } from './texts.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(here, '../../web');
const runs = Number(process.env.RUNS ?? 21);
const warmups = 3;
const answerChars = 32 * 1024;
const tableRows = 30000;
const tableRuns = Number(process.env.TABLE_RUNS ?? 5);
// TABLE_ONLY=1 measures the big table alone.
const tableOnly = process.env.TABLE_ONLY === '1';

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

async function loadVite() {
  const pkg = JSON.parse(fs.readFileSync(path.join(webDir, 'node_modules/vite/package.json'), 'utf8'));
  const entry = typeof pkg.exports['.'] === 'string' ? pkg.exports['.'] : pkg.exports['.'].import;
  return import(pathToFileURL(path.join(webDir, 'node_modules/vite', entry)).href);
}

/** The renderer as one script and its style sheet, built like the pages (production React, Chromium 102). */
async function buildRenderer() {
  const { build } = await loadVite();
  const result = await build({
    configFile: false,
    root: webDir,
    logLevel: 'warn',
    mode: 'production',
    define: { 'process.env.NODE_ENV': '"production"' },
    esbuild: { jsx: 'automatic' },
    resolve: { dedupe: ['react', 'react-dom'] },
    build: {
      write: false,
      target: 'chrome102',
      cssTarget: 'chrome102',
      cssCodeSplit: false,
      rollupOptions: {
        // lucide-react marks its modules "use client"; that means nothing in these pages.
        onwarn(warning, warn) {
          if (warning.code !== 'MODULE_LEVEL_DIRECTIVE') warn(warning);
        },
      },
      lib: { entry: path.join(here, 'entry.jsx'), formats: ['iife'], name: 'markdownBench', fileName: () => 'markdown-bench.js' },
    },
  });
  const output = (Array.isArray(result) ? result[0] : result).output;
  const script = output.find((item) => item.type === 'chunk')?.code;
  const css = output.find((item) => item.type === 'asset' && item.fileName.endsWith('.css'))?.source ?? '';
  if (!script) throw new Error('the renderer build gave no script');
  return { script, css: String(css) };
}

const subjects = ['markdown', 'plain', 'lines', 'clone', 'parse'];

/** Medians of every subject, each run taking them in another order so none always follows the same one. */
async function measure(page, text) {
  const samples = Object.fromEntries(subjects.map((name) => [name, []]));
  let elements = 0;
  for (let run = 0; run < warmups + runs; run += 1) {
    const order = subjects.map((_, k) => subjects[(k + run) % subjects.length]);
    const result = await page.evaluate(
      (t, names) => {
        const bench = window.__markdownBench;
        const call = { markdown: bench.timeMarkdown, plain: bench.timePlain, lines: bench.timeLines, clone: bench.timeClone, parse: bench.timeParse };
        return Object.fromEntries(names.map((name) => [name, call[name](t)]));
      },
      text,
      order,
    );
    if (run < warmups) continue;
    for (const name of subjects) samples[name].push(result[name]);
    elements = result.markdown.elements;
  }
  const pick = (name, field) => median(samples[name].map((s) => s[field]));
  return {
    elements,
    render: pick('markdown', 'render'),
    total: pick('markdown', 'total'),
    plainTotal: pick('plain', 'total'),
    linesRender: pick('lines', 'render'),
    linesTotal: pick('lines', 'total'),
    cloneRender: pick('clone', 'render'),
    parse: median(samples.parse),
  };
}

/**
 * The big table: the renderer's parse, render and layout beside the engine inserting the
 * renderer's own markup of it (taken once from a render) and laying it out, alternated.
 */
async function measureTable(page, text) {
  const chars = await page.evaluate((t) => {
    window.__tableText = t;
    window.__tableMarkup = window.__markdownBench.markupOf(t);
    return t.length;
  }, text);
  const markdown = [];
  const markup = [];
  const markdownRender = [];
  const markupRender = [];
  for (let run = 0; run < 1 + tableRuns; run += 1) {
    const order = run % 2 === 0 ? ['markdown', 'markup'] : ['markup', 'markdown'];
    const result = await page.evaluate((names) => {
      const bench = window.__markdownBench;
      const call = { markdown: () => bench.timeMarkdown(window.__tableText), markup: () => bench.timeMarkup(window.__tableMarkup) };
      return Object.fromEntries(names.map((name) => [name, call[name]()]));
    }, order);
    if (run === 0) continue;
    markdown.push(result.markdown.total);
    markup.push(result.markup.total);
    markdownRender.push(result.markdown.render);
    markupRender.push(result.markup.render);
  }
  return {
    chars,
    markdown: median(markdown),
    markup: median(markup),
    markdownRender: median(markdownRender),
    markupRender: median(markupRender),
  };
}

const ms = (value) => `${value.toFixed(1)} ms`;
const renderer = await buildRenderer();
const cases = [
  { name: 'typical answer', text: typicalAnswer(answerChars), targetMs: 20 },
  { name: 'dense answer', text: denseAnswer(answerChars), targetMs: 20 },
  ...hostileAnswers(answerChars).map(({ name, text }) => ({ name: `hostile: ${name}`, text, targetMs: 200 })),
];

const display = await Display.start();
let app;
try {
  app = await App.launch(display);
  const main = await app.page('main');
  await main.evaluate((css) => {
    const style = document.createElement('style');
    style.textContent = css;
    document.head.appendChild(style);
  }, renderer.css);
  await main.evaluate(renderer.script);

  console.log(`markdown: a ${answerChars}-character answer rendered in the main page, median of ${runs} runs`);
  console.log('  render = parse and render into the page (the target); +layout = until the layout is done too');
  console.log('  references in the same runs, alternated: the same elements copied natively (cloneNode);');
  console.log('    the text by hand as one <p> per line; the text as one text node');
  const ratio = (a, b) => `${(a / Math.max(b, 0.1)).toFixed(1)}x`;
  for (const { name, text, targetMs } of tableOnly ? [] : cases) {
    const r = await measure(main, text);
    const verdict = r.render <= targetMs ? 'met' : 'MISSED';
    console.log(
      `  ${name}: render ${ms(r.render)} (target <= ${targetMs} ms, ${verdict}; parse alone ${ms(r.parse)}; ${r.elements} elements), ` +
        `+layout ${ms(r.total)}`,
    );
    console.log(`    same elements copied: ${ms(r.cloneRender)}; ratio ${ratio(r.render, r.cloneRender)}`);
    console.log(
      `    <p> per line: render ${ms(r.linesRender)}, +layout ${ms(r.linesTotal)}; one text node +layout ${ms(r.plainTotal)}; ` +
        `ratios ${ratio(r.render, r.linesRender)} render, ${ratio(r.total, r.linesTotal)} and ${ratio(r.total, r.plainTotal)} with layout`,
    );
  }

  const table = await measureTable(main, tableAnswer(tableRows));
  console.log(`markdown: a table of ${tableRows} rows (${(table.chars / 1e6).toFixed(2)} M characters), median of ${tableRuns} runs`);
  console.log(`  before layout: renderer ${ms(table.markdownRender)}, innerHTML ${ms(table.markupRender)}`);
  report({
    figure: `markdown table of ${tableRows} rows, render + layout`,
    value: table.markdown,
    reference: table.markup,
    referenceName: 'its markup through innerHTML + layout',
    target: 2,
  });
} finally {
  await app?.cleanup();
  await display.stop();
}
