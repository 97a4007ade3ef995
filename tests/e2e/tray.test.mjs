import assert from 'node:assert/strict';
import { before, describe, it } from 'node:test';
import { sharedApp, until } from './lib/harness.mjs';

// The one test with a tray host: trayer, an XEmbed tray, on the Xvfb display.
describe('tray', () => {
  let display;
  let app;
  let icon;
  sharedApp({
    prepare: async ({ display: d }) => {
      d.procs.push(d.spawn('trayer', ['--edge', 'top', '--align', 'right', '--widthtype', 'request', '--height', '32']));
      await until(() => d.run('xwininfo', ['-root', '-tree']).includes('"panel"'), { what: 'trayer' });
    },
    started: (s) => ({ display, app } = s),
  });

  before(async () => {
    icon = await until(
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

  it('builds the tray instead of reporting it missing', () => {
    assert.doesNotMatch(app.stderr, /创建托盘失败/);
  });

  it('brings the hidden main window back on a left click', async () => {
    const main = await app.page('main');
    await main.evaluate(() => window.__TAVRIN__.invoke('window|close'));
    const mainId = app.windowId('岚舟工具箱').find((id) => /Width: 1280/.test(display.run('xwininfo', ['-id', id])));
    await until(() => !app.isViewable(mainId), { what: 'the main window to hide' });
    display.run('xdotool', ['mousemove', String(icon.x), String(icon.y), 'click', '1']);
    await until(() => app.isViewable(mainId), { what: 'the main window after a tray click' });
  });

  it('ends the process with 0 from the menu quit item', async () => {
    const shown = () => app.windowId('.*').filter((id) => app.isViewable(id));
    const before = shown();
    display.run('xdotool', ['mousemove', String(icon.x), String(icon.y), 'click', '3']);
    // The menu takes the keys once it is shown: a window of the toolbox that was not before.
    await until(() => shown().some((id) => !before.includes(id)), { what: 'the tray menu' });
    display.run('xdotool', ['key', 'Down', 'Down', 'Return']);
    assert.deepEqual(await app.waitExit(), { code: 0, signal: null });
  });
});
