// One run of the AI assistant's agent loop in the real app: the stand-in service's scripted answer
// asks for a script run and for a blocked window, the loop runs the stand-in engine through the
// engine bridge, writes the flow file into the engine's work folder, and the service sees every
// result before it answers in words.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { standInBase, standInPort } from '../standin-service/address.mjs';
import { startStandIn, textAnswer, toolCallsAnswer } from '../standin-service/server.mjs';
import { sharedApp, until } from './lib/harness.mjs';
import { installStandInEngine } from './lib/engine.mjs';

describe('the agent loop in the main page', () => {
  let standIn;
  let app;
  let main;

  before(async () => {
    standIn = await startStandIn({ port: standInPort });
    assert.equal(standIn.base, standInBase);
  });
  after(async () => {
    await standIn?.close();
  });
  sharedApp({
    prepare: ({ folders }) => ({ env: { TAVRIN_VORL_DIR: installStandInEngine(folders.dir) } }),
    started: (s) => ({ app } = s),
  });

  before(async () => {
    main = await app.page('main');
    await until(() => main.evaluate(() => window.__tavrinAgent !== undefined), { what: 'the agent loop on the main page' });
  });

  it('runs the tools the answer asks for with the engine and hands the results back', async () => {
    const script = 'window 记事本\nfocus\ntype text=你好';
    standIn.scriptChat(
      toolCallsAnswer([
        ['computer_run', { script }],
        ['computer_scan', { window: '支付宝' }],
      ]),
      textAnswer('写好了。'),
    );
    const final = await main.evaluate(() => window.__tavrinAgent.run('在记事本里写你好'));

    assert.equal(standIn.chats.length, 2);
    const [first, second] = standIn.chats;
    assert.equal(first.messages[0].role, 'system');
    assert.match(first.messages[0].content, /可以直接操作用户的 Linux 电脑。/);
    assert.deepEqual(first.messages[1], { role: 'user', content: '在记事本里写你好' });
    assert.equal(first.tools.length, 9);

    // The script went to a flow file in the work folder, and the engine ran it.
    const workdir = path.join(app.dataDir, 'vorl');
    const flows = fs.readdirSync(workdir).filter((name) => /^flow-[0-9a-z]+\.txt$/.test(name));
    assert.equal(flows.length, 1);
    const flow = path.join(workdir, flows[0]);
    assert.equal(fs.readFileSync(flow, 'utf8'), `${script}\n`);
    const results = second.messages.filter((message) => message.role === 'tool');
    assert.deepEqual(
      results.map((message) => [message.name, message.content]),
      [
        ['computer_run', JSON.stringify({ ok: false, raw: `[run]\n[--flow]\n[${flow}]` })],
        ['computer_scan', '工具执行失败：WINDOW_BLOCKED：支付宝'],
      ],
    );
    assert.deepEqual(final.at(-1), { role: 'assistant', content: '写好了。' });
    assert.deepEqual(await main.evaluate(() => window.__tavrinAgent.steps()), ['computer_run', 'computer_scan']);
  });
});
