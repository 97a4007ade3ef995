import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { App, Display, sleep, waitFor } from './lib/harness.mjs';

// The one test with a tray host: trayer, an XEmbed tray, on the Xvfb display.
describe('tray', () => {
  let display;
  let app;
  let icon;

  before(async () => {
    display = await Display.start();
    display.procs.push(
      display.spawn('trayer', ['--edge', 'top', '--align', 'right', '--widthtype', 'request', '--height', '32']),
    );
    await waitFor(() => display.run('xwininfo', ['-root', '-tree']).includes('"panel"'), { what: 'trayer' });
    app = await App.launch(display);
    icon = await waitFor(
      () => {
        const tree = display.run('xwininfo', ['-root', '-tree']).split('\n');
        const panel = tree.findIndex((l) => l.includes('"panel"'));
        const line = tree.slice(panel + 1).find((l) => l.includes('"岚舟工具箱"') && l.includes('tavrin-toolbox'));
        const m = line && /(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(\d+)\+(\d+)/.exec(line);
        return m && { x: Number(m[3]) + Math.floor(Number(m[1]) / 2), y: Number(m[4]) + Math.floor(Number(m[2]) / 2) };
      },
      { what: 'the tray icon' },
    );
  });

  after(async () => {
    await app?.cleanup();
    await display?.stop();
  });

  it('builds the tray instead of reporting it missing', () => {
    assert.doesNotMatch(app.stderr, /创建托盘失败/);
  });

  it('brings the hidden main window back on a left click', async () => {
    const main = await app.page('main');
    await main.evaluate(() => window.__TAVRIN__.invoke('window|close'));
    const mainId = app.windowId('岚舟工具箱').find((id) => /Width: 1280/.test(display.run('xwininfo', ['-id', id])));
    await waitFor(() => !app.isViewable(mainId), { what: 'the main window to hide' });
    display.run('xdotool', ['mousemove', String(icon.x), String(icon.y), 'click', '1']);
    await waitFor(() => app.isViewable(mainId), { what: 'the main window after a tray click' });
  });

  it('ends the process with 0 from the menu quit item', async () => {
    display.run('xdotool', ['mousemove', String(icon.x), String(icon.y), 'click', '3']);
    await sleep(700);
    display.run('xdotool', ['key', 'Down', 'Down', 'Return']);
    assert.deepEqual(await app.waitExit(), { code: 0, signal: null });
  });
});
