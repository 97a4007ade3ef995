// Chat benchmark, on the real app against the stand-in service: a send whose answer is a table
// of 30,000 rows (about 0.9 MB of Markdown), in a conversation that already holds ten such
// answers, beside the same send in an empty conversation, alternated. A send is timed in the
// page from the click on the send button until the answer is shown, laid out and painted.
import { createHash, randomBytes } from 'node:crypto';
import { standInBase, standInPort } from '../../tests/standin-service/address.mjs';
import { startStandIn, textAnswer } from '../../tests/standin-service/server.mjs';
import { App, Display, until } from '../../tests/e2e/lib/harness.mjs';
import { tableAnswer } from '../markdown/texts.mjs';
import { withoutNetworkRecording } from '../lib/page.mjs';
import { median, report } from '../lib/report.mjs';

const runs = Number(process.env.RUNS ?? 5);
const tableRows = 30000;
// HELD changes how many answers the conversation holds (ten unless told).
const heldAnswers = Number(process.env.HELD ?? 10);

/** A signed-in user's session token, through the service's own sign-in exchange. */
async function signedInToken(standIn) {
  const call = async (route, body) => {
    const response = await fetch(`${standInBase}${route}`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(body),
    });
    if (!response.ok) throw new Error(`${route}: ${response.status} ${await response.text()}`);
    return response.json();
  };
  const verifier = randomBytes(32).toString('base64url');
  const challenge = createHash('sha256').update(verifier).digest('base64url');
  const started = await call('/v1/auth/start', { device_id: 'bench-chat-device-0001', code_challenge: challenge });
  const { code } = standIn.approve(started.state, '13800138000');
  const { token } = await call('/v1/auth/exchange', { code, code_verifier: verifier });
  return token;
}

/** Opens the chat screen from the sidebar and waits for its composer. */
async function openChat(main) {
  await until(
    () =>
      main.evaluate(() => {
        const item = Array.from(document.querySelectorAll('button')).find(
          (b) => b.querySelector('.side-item-label')?.textContent === 'AI Assistant',
        );
        item?.click();
        return document.querySelector('.chat-composer .chat-field') !== null;
      }),
    { what: 'the chat composer', timeout: 30000 },
  );
}

/**
 * Types `text`, presses send and answers the milliseconds until the new answer is shown, the
 * run has ended, and the frame after it has been laid out and painted.
 */
function timeSend(main, text) {
  return main.evaluate(async (request) => {
    const field = document.querySelector('.chat-field');
    Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value').set.call(field, request);
    field.dispatchEvent(new Event('input', { bubbles: true }));
    const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));
    while (document.querySelector('.chat-send')?.disabled !== false) await nextTask();
    const answers = () => document.querySelectorAll('.msg.assistant');
    const before = answers().length;
    const start = performance.now();
    document.querySelector('.chat-send').click();
    const shown = () => answers().length > before && answers()[answers().length - 1].querySelector('.md') !== null;
    while (!shown() || document.querySelector('.chat-running') !== null) await nextTask();
    void document.body.offsetHeight;
    // The frame that shows it: its callbacks, then the paint, then the task after them.
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    return performance.now() - start;
  }, text);
}

/** Empties the conversation with the Clear button. */
async function clear(main) {
  await main.evaluate(async () => {
    const button = Array.from(document.querySelectorAll('.chat-bar-button')).find((b) => b.textContent === 'Clear');
    if (!button.disabled) button.click();
    while (document.querySelector('.msg') !== null) await new Promise((resolve) => setTimeout(resolve, 0));
  });
}

const table = tableAnswer(tableRows);
const standIn = await startStandIn({ port: standInPort });
const display = await Display.start();
let app;
try {
  const token = await signedInToken(standIn);
  app = await App.launch(display);
  const main = await app.page('main');
  await main.evaluate((session) => {
    localStorage.setItem('tavrin-lang', 'en');
    localStorage.setItem('tavrin-ai-token', session);
  }, token);
  await main.reload();
  await main.waitForFunction(() => window.__TAVRIN__ !== undefined, { timeout: 15000 });
  await withoutNetworkRecording(main);
  await openChat(main);
  await until(() => main.evaluate(() => document.querySelector('.chat-send') !== null && document.querySelector('.chat-login') === null), {
    what: 'the signed-in composer',
  });

  /** A send in the empty conversation. */
  const emptySend = async () => {
    await clear(main);
    standIn.scriptChat(textAnswer(table));
    return timeSend(main, 'list every record');
  };
  /** A send after the service has handed back a conversation of ten such answers. */
  const fullSend = async () => {
    await clear(main);
    standIn.scriptChat((body) => {
      const held = [body.messages[0]];
      for (let n = 1; n < heldAnswers; n += 1) held.push({ role: 'user', content: `list part ${n}` }, { role: 'assistant', content: table });
      held.push(body.messages.at(-1));
      return { message: { role: 'assistant', content: table }, compressed: true, messages: held };
    });
    const filled = await timeSend(main, `list part ${heldAnswers}`);
    if (process.env.VERBOSE) console.log(`  (the send that brought ${heldAnswers} answers: ${filled.toFixed(0)} ms)`);
    const held = await main.evaluate(() => document.querySelectorAll('.msg.assistant').length);
    if (held !== heldAnswers) throw new Error(`the conversation holds ${held} answers, not ${heldAnswers}`);
    standIn.scriptChat(textAnswer(table));
    return timeSend(main, 'list every record');
  };

  const empty = [];
  const full = [];
  // One warm-up of each, then runs alternating which one comes first.
  for (let run = 0; run < 1 + runs; run += 1) {
    const order = run % 2 === 0 ? [emptySend, fullSend] : [fullSend, emptySend];
    const times = [];
    for (const send of order) times.push(await send());
    if (run === 0) continue;
    const [e, f] = run % 2 === 0 ? times : times.reverse();
    empty.push(e);
    full.push(f);
    console.log(`  run ${run}: empty ${e.toFixed(0)} ms, with ${heldAnswers} answers ${f.toFixed(0)} ms`);
  }
  console.log(`chat: a send answered by a table of ${tableRows} rows (${(table.length / 1e6).toFixed(2)} M characters), median of ${runs} runs`);
  report({
    figure: `chat send with ${heldAnswers} such answers held`,
    value: median(full),
    reference: median(empty),
    referenceName: 'the same send in an empty conversation',
    target: 1.2,
  });
} catch (error) {
  if (app) console.error(`the app's error output, its end:\n${app.stderr.slice(-3000)}`);
  throw error;
} finally {
  await app?.cleanup();
  await display.stop();
  await standIn.close();
}
