// Clipboard screen benchmark: the time from `clipboard://changed` to the updated screen with a full
// history (200 records) of 1000-character and of 50000-character texts. Prints medians.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { App, Display, waitFor } from '../../tests/e2e/lib/harness.mjs';

const runs = Number(process.env.RUNS ?? 15);
const capacity = 200;

const scenarios = [
  { chars: 1000, targetMs: 100 },
  { chars: 50000, targetMs: 1000 },
];

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

/** A text of exactly `chars` UTF-16 units that begins with `head`: words and line breaks. */
function textOf(head, chars) {
  const filler = ' lorem ipsum dolor sit amet 岚舟\n';
  let text = head;
  while (text.length < chars) text += filler;
  return text.slice(0, chars);
}

function writeHistory(dataDir, chars) {
  const now = Date.now();
  const items = Array.from({ length: capacity }, (_, i) => ({ text: textOf(`stored ${i}:`, chars), ts: now - (i + 1) * 60_000 }));
  fs.mkdirSync(dataDir, { recursive: true });
  fs.writeFileSync(path.join(dataDir, 'clipboard.json'), JSON.stringify({ items }));
}

// xclip leaves a child serving the selection; it must not hold our pipes.
function copyOutside(display, text) {
  execFileSync('xclip', ['-selection', 'clipboard'], { env: display.env(), input: text, stdio: ['pipe', 'ignore', 'ignore'], timeout: 15000 });
}

// The sheet draws only its visible rows; its bar tells how many records it lists.
const shownCount = () => parseInt(document.querySelector('.clip-sheet .clip-sheet-count')?.textContent ?? '', 10);

/**
 * Arms the page: on the next `clipboard://changed`, note the time; when the sheet's first row
 * shows `head`, note the time of that DOM change and of the next frame after it.
 */
function arm(page, head) {
  return page.evaluate((marker) => {
    window.__benchDone = null;
    let changedAt = null;
    let stop = null;
    window.__TAVRIN__.listen('clipboard://changed', () => {
      if (changedAt === null) changedAt = performance.now();
    }).then((unlisten) => {
      stop = unlisten;
    });
    const firstRow = () => document.querySelector('.clip-sheet .clip-rows .clip-row-text')?.textContent ?? '';
    const observer = new MutationObserver(() => {
      if (changedAt === null || !firstRow().startsWith(marker)) return;
      observer.disconnect();
      const domAt = performance.now();
      requestAnimationFrame(() =>
        setTimeout(() => {
          stop?.();
          window.__benchDone = { dom: domAt - changedAt, painted: performance.now() - changedAt };
        }, 0),
      );
    });
    observer.observe(document.body, { childList: true, subtree: true, characterData: true });
  }, head);
}

async function measure(chars) {
  const display = await Display.start();
  const folders = await App.prepare();
  writeHistory(folders.dataDir, chars);
  const app = await App.launch(display, { folders });
  try {
    const main = await app.page('main');
    await waitFor(() => main.evaluate(shownCount).then((n) => n === capacity), {
      timeout: 30000,
      what: 'the full history on the screen',
    });
    const dom = [];
    const painted = [];
    for (let run = 0; run < runs + 2; run += 1) {
      const head = `bench ${chars} #${run}:`;
      await arm(main, head);
      copyOutside(display, textOf(head, chars));
      const result = await waitFor(() => main.evaluate(() => window.__benchDone), { timeout: 30000, what: 'the updated screen' });
      const shown = await main.evaluate(shownCount);
      if (shown !== capacity) throw new Error(`expected ${capacity} records, saw ${shown}`);
      // The first two runs warm the page up.
      if (run >= 2) {
        dom.push(result.dom);
        painted.push(result.painted);
      }
    }
    return { dom: median(dom), painted: median(painted) };
  } finally {
    await app.cleanup();
    await display.stop();
  }
}

console.log(`clipboard screen: clipboard://changed to the updated screen, ${capacity} records, median of ${runs}`);
for (const { chars, targetMs } of scenarios) {
  const { dom, painted } = await measure(chars);
  console.log(`  ${chars} characters each: ${painted.toFixed(1)} ms to the next frame, ${dom.toFixed(1)} ms to the DOM (target <= ${targetMs})`);
}
