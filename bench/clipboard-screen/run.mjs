// Clipboard screen benchmark: the time from `clipboard://changed` to the updated screen with a full
// history (200 records) of 50000-character texts, against the same with 1000-character texts
// measured in the same run (copies alternating between the two). Prints medians and the ratio.
import { execFileSync } from 'node:child_process';
import { App, Display, until } from '../../tests/e2e/lib/harness.mjs';
import { median, report } from '../lib/report.mjs';
import { capacity, textOf, writeHistory } from '../lib/history.mjs';
import { withoutNetworkRecording } from '../lib/page.mjs';

const runs = Number(process.env.RUNS ?? 15);

// xclip leaves a child serving the selection; it must not hold our pipes.
function copyOutside(display, text) {
  execFileSync('xclip', ['-selection', 'clipboard'], { env: display.env(), input: text, stdio: ['pipe', 'ignore', 'ignore'], timeout: 15000 });
}

// The sheet draws only its visible rows; its bar tells how many records it lists.
const shownCount = () => parseInt(document.querySelector('.clip-sheet .clip-sheet-count')?.textContent ?? '', 10);

/**
 * Arms the page: on the next `clipboard://changed`, note the time; note when the list's answer
 * has been read and parsed; when the sheet's first row shows `head`, note the time of that DOM
 * change and of the next frame after it.
 */
function arm(page, head) {
  return page.evaluate((marker) => {
    window.__benchDone = null;
    let changedAt = null;
    let answeredAt = null;
    let stop = null;
    const bridge = window.__TAVRIN__;
    const invoke = bridge.invoke;
    // The page calls through this object at each call; its first list call from now on is the
    // reload (its event handler runs before ours, so the change's time is not known yet).
    let asked = false;
    bridge.invoke = (name, args) => {
      const answer = invoke(name, args);
      if (name === 'clipboard_list' && !asked) {
        asked = true;
        answer.then(() => {
          answeredAt = performance.now();
        }, () => undefined);
      }
      return answer;
    };
    bridge.listen('clipboard://changed', () => {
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
          bridge.invoke = invoke;
          const painted = performance.now() - changedAt;
          const answered = (answeredAt ?? domAt) - changedAt;
          window.__benchDone = { dom: domAt - changedAt, painted, answered, page: painted - answered };
        }, 0),
      );
    });
    observer.observe(document.body, { childList: true, subtree: true, characterData: true });
  }, head);
}

/** A toolbox on its own display with a full history of `chars`-character texts on the screen. */
async function setUp(chars) {
  const display = await Display.start();
  const folders = await App.prepare();
  writeHistory(folders.dataDir, chars);
  const app = await App.launch(display, { folders });
  const main = await withoutNetworkRecording(await app.page('main'));
  await until(() => main.evaluate(shownCount).then((n) => n === capacity), {
    timeout: 30000,
    what: 'the full history on the screen',
  });
  return { chars, display, app, main, dom: [], painted: [], answered: [], page: [] };
}

async function measureOnce(s, run) {
  const head = `bench ${s.chars} #${run}:`;
  await arm(s.main, head);
  copyOutside(s.display, textOf(head, s.chars));
  const result = await until(() => s.main.evaluate(() => window.__benchDone), { timeout: 30000, what: 'the updated screen' });
  const shown = await s.main.evaluate(shownCount);
  if (shown !== capacity) throw new Error(`expected ${capacity} records, saw ${shown}`);
  // The first two runs warm the page up.
  if (run >= 2) {
    s.dom.push(result.dom);
    s.painted.push(result.painted);
    s.answered.push(result.answered);
    s.page.push(result.page);
  }
}

// Both histories run at once, each on its own display, and their copies alternate.
const small = await setUp(1000);
const large = await setUp(50000);
try {
  for (let run = 0; run < runs + 2; run += 1) {
    await measureOnce(small, run);
    await measureOnce(large, run);
  }
} finally {
  for (const s of [small, large]) {
    await s.app.cleanup();
    await s.display.stop();
  }
}

console.log(`clipboard screen: clipboard://changed to the next frame, ${capacity} records, medians of ${runs} alternating runs`);
for (const s of [small, large]) {
  console.log(
    `  ${s.chars} characters each: ${median(s.painted).toFixed(1)} ms to the next frame, ${median(s.dom).toFixed(1)} ms to the DOM; ` +
      `of that, the list's answer read and parsed ${median(s.answered).toFixed(1)} ms, the page's own work after it ${median(s.page).toFixed(1)} ms`,
  );
}
console.log(`  the page's own work, ${large.chars} against ${small.chars} characters: ${(median(large.page) / median(small.page)).toFixed(2)}x`);
report({
  figure: 'clipboard screen, one external copy to the next frame, 200 x 50000 characters',
  value: median(large.painted),
  reference: median(small.painted),
  referenceName: 'the same with 200 x 1000 characters',
  target: 3,
});
