// The command bridge under sustained load: all four windows call (large answers read by token,
// small answers, events between the windows) round after round while other programs copy to
// the clipboard and deep links keep arriving through the single-instance socket and second
// starts. Every call must be answered, and every window must still answer at the end.
import assert from 'node:assert/strict';
import net from 'node:net';
import path from 'node:path';
import { before, describe, it } from 'node:test';
import { copyBurst, copySecret, copyText } from './lib/clipboard.mjs';
import { sharedApp, until } from './lib/harness.mjs';

const labels = ['main', 'ball', 'quick', 'ring'];
const rounds = 40;
const linksPerRound = 25;
// Now and then another program copies many long texts in a row.
const burstEvery = 10;
const burst = { count: 150, size: 20000 };
// A bound for a stalled call, not a speed target: one round takes about a second.
const stallMs = 90000;

/** Settles like `promise`; when it has not settled within `ms`, fails with the error `stalled()` makes. */
function bounded(promise, ms, stalled) {
  let timer;
  const bound = new Promise((resolve, reject) => {
    timer = setTimeout(() => stalled().then(reject, reject), ms);
  });
  return Promise.race([promise, bound]).finally(() => clearTimeout(timer));
}

/** One hand-over frame as a second start sends it: a 4-byte big-endian length, then JSON. */
function handOverFrame(args) {
  const body = Buffer.from(JSON.stringify({ cwd: '/', args }));
  const head = Buffer.alloc(4);
  head.writeUInt32BE(body.length);
  return Buffer.concat([head, body]);
}

/** Sends `bytes` to the running instance; resolves with what it answered before it hung up. */
function sendToInstance(socketPath, bytes) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    const socket = net.createConnection(socketPath, () => socket.end(bytes));
    socket.on('data', (d) => chunks.push(d));
    socket.on('close', () => resolve(Buffer.concat(chunks)));
    socket.on('error', (error) => (error.code === 'ECONNRESET' || error.code === 'EPIPE' ? resolve(Buffer.concat(chunks)) : reject(error)));
  });
}

// Runs in a page: the calls of one round, all under way at once. Answers what came back wrong;
// `window.__soak.pending` names the calls not answered yet.
function pageRound(label, round) {
  const soak = window.__soak;
  const t = window.__TAVRIN__;
  const wrong = [];
  const call = (what, name, args, check) => {
    const key = `${what} in round ${round}`;
    soak.pending.add(key);
    return t.invoke(name, args).then(
      (value) => {
        soak.pending.delete(key);
        if (!check(value)) wrong.push(`${key}: wrong answer`);
      },
      (error) => {
        soak.pending.delete(key);
        wrong.push(`${key}: ${String(error)}`);
      },
    );
  };
  // Whole units only: a cut through a surrogate pair is no text the program can take.
  const text = (unit, chars) => unit.repeat(Math.ceil(chars / unit.length));
  const large = text(`${label}${round}岚舟😀`, 70 * 1024 + round);
  const larger = text(`"\\\n${round}`, 300 * 1024);
  const greets = (name) => (value) => value === `Hello, ${name}!`;
  const calls = [
    call('large greet', 'greet', { name: large }, greets(large)),
    call('small greet', 'greet', { name: `${label} ${round}` }, greets(`${label} ${round}`)),
    call('event to every window', 'event|emit', { event: 'soak://ping', payload: { label, round } }, (v) => v === null),
    call('larger greet', 'greet', { name: larger }, greets(larger)),
    call('clipboard list', 'clipboard_list', {}, (v) => Array.isArray(v)),
    call('last small greet', 'greet', { name: `${round}` }, greets(`${round}`)),
  ];
  return Promise.all(calls).then(() => wrong);
}

describe('command bridge under sustained load', () => {
  let display;
  let app;
  const pages = new Map();
  let socketPath;

  sharedApp({ started: (s) => ({ display, app } = s) });

  before(async () => {
    socketPath = path.join(app.runtime, 'com.tavrin.toolbox.socket');
    for (const label of labels) {
      const page = await app.page(label);
      await page.evaluate(async () => {
        const soak = { pending: new Set(), pings: 0, links: 0 };
        window.__soak = soak;
        await window.__TAVRIN__.listen('soak://ping', () => (soak.pings += 1));
        await window.__TAVRIN__.listen('tavrin://auth-callback', () => (soak.links += 1));
      });
      pages.set(label, page);
    }
  });

  /** Fails naming the windows and calls still waiting for their answers. */
  async function stalledCalls(what) {
    const waiting = [];
    for (const [label, page] of pages) {
      const names = await bounded(
        page.evaluate(() => Array.from(window.__soak.pending)),
        10000,
        async () => new Error(`the ${label} page does not run scripts any more`),
      ).catch((error) => [String(error)]);
      if (names.length > 0) waiting.push(`${label}: ${names.join(', ')}`);
    }
    return new Error(`${what} stalled; waiting: ${waiting.join('; ') || 'nothing'}`);
  }

  it('answers every call of every window while clipboard changes and deep links arrive', async () => {
    let links = 0;
    for (let round = 1; round <= rounds; round += 1) {
      // Other programs copy: a short text and a long one, so that the main window's history
      // reload is a large answer too; now and then as a password manager does.
      copyText(display, `soak ${round}`);
      if (round % 10 === 0) await copySecret(display, `secret ${round}`);
      copyText(display, `soak copy ${round} ${'x'.repeat(20000 + round)}`);
      const copying = round % burstEvery === burstEvery / 2 ? copyBurst(display, burst.count, burst.size, `burst ${round}`) : Promise.resolve(1);

      const calls = Promise.all(labels.map(async (label) => [label, await pages.get(label).evaluate(pageRound, label, round)]));
      // Deep links meanwhile: hand-overs straight to the socket, junk frames, and now and then a real
      // second start.
      const arriving = (async () => {
        for (let n = 0; n < linksPerRound; n += 1) {
          const ack = await sendToInstance(socketPath, handOverFrame([app.exe, `tavrin://auth-callback?state=soak-${round}-${n}`]));
          assert.deepEqual([...ack], [6], 'the instance takes a hand-over');
        }
        await sendToInstance(socketPath, Buffer.from([0, 0, 0, 9, 0x7b, 0xff, 0x00, 0x22, 0x5b, 0x5d, 0x7d, 0x0a, 0x01]));
        await sendToInstance(socketPath, Buffer.from([0xff, 0xff, 0xff, 0xff, 0x7b]));
        links += linksPerRound;
        if (round % 10 === 0) {
          assert.equal(await app.startAgain([`tavrin://auth-callback?state=soak-start-${round}`]), 0);
          links += 1;
        }
      })();
      const [wrong, copied] = await bounded(Promise.all([calls, copying, arriving]), stallMs, () => stalledCalls(`round ${round}`));
      assert.ok(copied > 0, 'the program reads the copies');
      for (const [label, faults] of wrong) assert.deepEqual(faults, [], `${label}, round ${round}`);

      // Every window hears every window's event and every deep link.
      for (const [label, page] of pages) {
        await until(
          () => page.evaluate((pings, expected) => window.__soak.pings === pings && window.__soak.links === expected, round * labels.length, links),
          { timeout: stallMs, what: `${label} to hear the events of round ${round}` },
        );
      }
    }

    // The main window's own history reload catches up with the last copy.
    const last = `soak end ${'x'.repeat(20000)}`;
    copyText(display, last);
    const main = pages.get('main');
    await until(() => main.evaluate((text) => document.querySelector('.clip-row-text')?.textContent === text, last.slice(0, 240)), {
      timeout: stallMs,
      what: 'the main window to list the last copy',
    });
  });

  it('still answers greet from every window', async () => {
    for (const label of labels) {
      const answer = await bounded(app.invoke(label, 'greet', { name: label }), stallMs, () => stalledCalls(`greet from ${label}`));
      assert.deepEqual(answer, { ok: true, value: `Hello, ${label}!` });
    }
  });
});
