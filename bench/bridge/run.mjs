// Bridge benchmark: a small command and a 1 MB argument-and-answer round trip through the
// toolbox's bridge, each beside its reference measured in the same run, in alternating rounds:
// - the 1 MB round trip against the same JSON round trip done in the page alone (stringify and
//   parse the arguments, then the answer);
// - the small command against an empty method call over a bare web channel in the minimal
//   WebEngine program (bench/minimal).
import { App, Display, until } from '../../tests/e2e/lib/harness.mjs';
import { launchMinimal } from '../lib/minimal.mjs';
import { median, report } from '../lib/report.mjs';
import { withoutNetworkRecording } from '../lib/page.mjs';

const rounds = Number(process.env.ROUNDS ?? 5);
const display = await Display.start();
const app = await App.launch(display);
const minimal = await launchMinimal(display, { channel: true });
try {
  const main = await withoutNetworkRecording(await app.page('main'));
  await withoutNetworkRecording(minimal.page);
  await until(() => minimal.page.evaluate(() => window.probe !== undefined), { what: 'the bare channel' });
  const samples = { small: [], ping: [], large: { plain: [], text: [] }, pageOnly: { plain: [], text: [] } };
  for (let round = 0; round < rounds + 1; round++) {
    const toolbox = await main.evaluate(async () => {
      const t = window.__TAVRIN__;
      // The clock's steps are coarse (0.1 ms): small calls are timed in batches.
      const small = [];
      for (let batch = 0; batch < 10; batch++) {
        const s = performance.now();
        for (let i = 0; i < 50; i++) await t.invoke('greet', { name: 'x' });
        small.push((performance.now() - s) / 50);
      }
      // Plain letters, and text whose line breaks and quotes the channel has to escape.
      const payloads = {
        plain: 'a'.repeat(1024 * 1024),
        text: '岚舟 "quoted" text\n'.repeat(1024 * 1024 / 16),
      };
      const large = { plain: [], text: [] };
      const pageOnly = { plain: [], text: [] };
      for (const [kind, big] of Object.entries(payloads)) {
        for (let i = 0; i < 6; i++) {
          let s = performance.now();
          const r = await t.invoke('greet', { name: big });
          if (r.length !== big.length + 8) throw new Error('bad answer');
          large[kind].push(performance.now() - s);
          s = performance.now();
          const args = JSON.parse(JSON.stringify({ name: big }));
          const answer = JSON.parse(JSON.stringify(`Hello, ${args.name}!`));
          if (answer.length !== big.length + 8) throw new Error('bad copy');
          pageOnly[kind].push(performance.now() - s);
        }
      }
      return { small, large, pageOnly };
    });
    const bare = await minimal.page.evaluate(async () => {
      const ping = [];
      for (let batch = 0; batch < 10; batch++) {
        const s = performance.now();
        for (let i = 0; i < 50; i++) await new Promise((resolve) => window.probe.ping(resolve));
        ping.push((performance.now() - s) / 50);
      }
      return ping;
    });
    if (round === 0) continue;  // warm-up
    samples.small.push(...toolbox.small);
    for (const kind of ['plain', 'text']) {
      samples.large[kind].push(...toolbox.large[kind]);
      samples.pageOnly[kind].push(...toolbox.pageOnly[kind]);
    }
    samples.ping.push(...bare);
  }
  console.log(`bridge round trips, medians over ${rounds} alternating rounds`);
  report({
    figure: 'command round trip, 1 MB argument and answer',
    value: median(samples.large.plain),
    reference: median(samples.pageOnly.plain),
    referenceName: 'the same JSON round trip in the page alone',
    target: 3,
  });
  report({
    figure: 'command round trip, 1 MB of Chinese text with line breaks and quotes',
    value: median(samples.large.text),
    reference: median(samples.pageOnly.text),
    referenceName: 'the same JSON round trip in the page alone',
  });
  report({
    figure: 'small command',
    value: median(samples.small),
    reference: median(samples.ping),
    referenceName: 'empty method call over a bare web channel (minimal program)',
    target: 2,
  });
} finally {
  await minimal.stop();
  await app.cleanup();
  await display.stop();
}
