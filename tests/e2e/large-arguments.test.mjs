// Large call arguments in the real app: the pages upload them to the program aside from the
// channel, and the program takes an upload only with its run's secret.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import { sharedApp } from './lib/harness.mjs';

/** The loopback ports the program listens on (the debugging port among them). */
function listeningPorts(pid) {
  const lines = execFileSync('ss', ['-Hltnp'], { encoding: 'utf8' }).split('\n');
  return lines
    .filter((line) => line.includes(`pid=${pid},`))
    .map((line) => Number(/127\.0\.0\.1:(\d+)/.exec(line)?.[1]))
    .filter(Boolean);
}

describe('large call arguments', () => {
  let app;
  sharedApp({ started: (shared) => ({ app } = shared) });

  it('writes a file from several MiB of base64 byte for byte, and answers a large text whole', async () => {
    const bytes = crypto.randomBytes(3 * 1024 * 1024 + 7);
    const target = path.join(app.tmp, 'uploaded.bin');
    const main = await app.page('main');
    // The page makes the text itself: the call then carries it as a page's call does.
    const answer = await main.evaluate(
      async (data, target) => {
        const t = window.__TAVRIN__;
        await t.invoke('write_file_base64', { path: target, data });
        const name = '岚舟 "quoted"\n\uFEFF'.repeat(40000);
        const greeting = await t.invoke('greet', { name });
        return greeting === `Hello, ${name}!`;
      },
      bytes.toString('base64'),
      target,
    );
    assert.equal(answer, true);
    assert.ok(fs.readFileSync(target).equals(bytes), 'the written file holds the bytes sent');
  });

  it('refuses an upload without the secret, and a call naming a token that is not there', async () => {
    const ports = listeningPorts(app.proc.pid);
    assert.ok(ports.length >= 2, `the program listens for uploads beside its debugging port: ${ports}`);
    for (const port of ports.filter((p) => p !== app.port)) {
      const response = await fetch(`http://127.0.0.1:${port}/${'0'.repeat(32)}`, { method: 'POST', body: '{"path":"/tmp/x"}' });
      assert.equal(response.status, 403);
      assert.equal(response.headers.get('access-control-allow-origin'), 'app://localhost');
    }
    const main = await app.page('main');
    const refused = await main.evaluate(() =>
      // The channel object is the page's own: a forged token reaches the program as it would.
      new Promise((resolve) => {
        // eslint-disable-next-line no-undef
        new QWebChannel(qt.webChannelTransport, (channel) => {
          const program = channel.objects.tavrin;
          program.reply.connect((id, ok, payload) => {
            if (id === 99999) resolve({ ok, payload });
          });
          program.invokeUploaded(99999, 'greet', 'f'.repeat(32));
        });
      }),
    );
    assert.deepEqual(refused, { ok: false, payload: 'the uploaded arguments are gone (read before, or kept too long)' });
  });
});
