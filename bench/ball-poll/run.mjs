// Ball poll benchmark: how long one new-content poll of the ball page (clipboard_enabled and
// clipboard_list together, the list asked with the serials of the previous poll as the ball asks
// it) holds up the page's event loop with a full history of 200 records, of 1000 and of 50000
// characters each. The reference, measured in the same page and run (alternating with the
// poll), is JSON.parse of the same history's text: the least any page that receives the whole
// list must spend. Prints medians and the ratio.
import { App, Display, until } from '../../tests/e2e/lib/harness.mjs';
import { median, report } from '../lib/report.mjs';
import { capacity, writeHistory } from '../lib/history.mjs';
import { withoutNetworkRecording } from '../lib/page.mjs';

const runs = Number(process.env.RUNS ?? 15);
const limitMs = 100;

/**
 * Installs, in the ball page, `__stall(kind)`: runs one poll ("poll"), one JSON.parse of the
 * history's text ("parse") or nothing ("idle", the heartbeat's own floor) while a message-channel heartbeat measures the longest gap between
 * two turns of the event loop. A measurement that overlapped one of the page's own reads is
 * answered as null and taken again.
 */
function install(page) {
  return page.evaluate(async () => {
    const bridge = window.__TAVRIN__;
    const invoke = bridge.invoke.bind(bridge);
    let measuring = false;
    let overlapped = false;
    let pageLists = 0;
    // The page's own reads go through here; one that is under way spoils a measurement.
    bridge.invoke = (name, args) => {
      if (name !== 'clipboard_list') return invoke(name, args);
      pageLists += 1;
      if (measuring) overlapped = true;
      const done = () => {
        pageLists -= 1;
        if (measuring) overlapped = true;
      };
      const answer = invoke(name, args);
      answer.then(done, done);
      return answer;
    };
    let known = [];
    const poll = async () => {
      const [enabled, list] = await Promise.all([invoke('clipboard_enabled'), invoke('clipboard_list', { known })]);
      known = list.serials;
      return [enabled, list];
    };
    await poll();
    const text = JSON.stringify(await invoke('clipboard_list'));
    window.__historyChars = text.length;
    window.__stall = async (kind) => {
      const channel = new MessageChannel();
      let last = performance.now();
      let worst = 0;
      let beating = true;
      channel.port1.onmessage = () => {
        const now = performance.now();
        worst = Math.max(worst, now - last);
        last = now;
        if (beating) channel.port2.postMessage(0);
      };
      channel.port2.postMessage(0);
      await new Promise((resolve) => setTimeout(resolve, 20));
      worst = 0;
      overlapped = pageLists > 0;
      measuring = true;
      if (kind === 'poll') {
        const [enabled, list] = await poll();
        if (enabled !== true || list.serials.length !== 200) throw new Error(`unexpected poll answer: ${enabled}, ${list.serials.length}`);
      } else if (kind === 'parse' && JSON.parse(text).length !== 200) {
        throw new Error('unexpected parse');
      }
      measuring = false;
      // One more beat after the work, so a stall at its very end is counted too.
      await new Promise((resolve) => setTimeout(resolve, 20));
      beating = false;
      channel.port1.close();
      return overlapped ? null : worst;
    };
  });
}

async function setUp(chars) {
  const display = await Display.start();
  const folders = await App.prepare();
  writeHistory(folders.dataDir, chars);
  const app = await App.launch(display, { folders });
  // The ball polls while it shows, which is while the main window is put away.
  const main = await app.page('main');
  await main.waitForSelector('.titlebar');
  await main.evaluate(() => window.__TAVRIN__.invoke('window|close'));
  const ball = await withoutNetworkRecording(await app.page('ball'));
  await until(() => ball.evaluate(() => document.visibilityState === 'visible'), { what: 'the ball page shown' });
  await until(() => ball.evaluate(() => document.querySelector('.ball') !== null), { what: 'the ball page' });
  await install(ball);
  return { chars, display, app, ball, poll: [], parse: [], idle: [] };
}

async function measure(s, kind) {
  return until(() => s.ball.evaluate((k) => window.__stall(k), kind), { timeout: 60000, interval: 0, what: `a ${kind} without overlap` });
}

const small = await setUp(1000);
const large = await setUp(50000);
try {
  // The first two rounds warm the pages up; then poll and parse alternate, small and large too.
  for (let run = 0; run < runs + 2; run += 1) {
    for (const s of [small, large]) {
      const poll = await measure(s, 'poll');
      const parse = await measure(s, 'parse');
      const idle = await measure(s, 'idle');
      if (run >= 2) {
        s.poll.push(poll);
        s.parse.push(parse);
        s.idle.push(idle);
      }
    }
  }
} finally {
  for (const s of [small, large]) {
    await s.app.cleanup();
    await s.display.stop();
  }
}

console.log(`ball poll: the longest event-loop stall of one history poll in the ball page, ${capacity} records, medians of ${runs} alternating runs`);
for (const s of [small, large]) console.log(`  ${s.chars} characters: the heartbeat's longest gap with no work, ${median(s.idle).toFixed(1)} ms`);
report({
  figure: "ball page, one history poll's event-loop stall, 200 x 1000 characters",
  value: median(small.poll),
  reference: median(small.parse),
  referenceName: 'JSON.parse of the same list in the page',
  limit: limitMs,
});
report({
  figure: "ball page, one history poll's event-loop stall, 200 x 50000 characters",
  value: median(large.poll),
  reference: median(large.parse),
  referenceName: 'JSON.parse of the same list in the page',
});
