import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { sharedApp, until } from './lib/harness.mjs';
import { geometry } from './lib/windows.mjs';

// The one test with a tray host: trayer, an XEmbed tray, on the Xvfb display.
describe('tray', () => {
  let display;
  let app;
  sharedApp({
    prepare: async ({ display: d }) => {
      d.procs.push(d.spawn('trayer', ['--edge', 'top', '--align', 'right', '--widthtype', 'request', '--height', '32']));
      await until(() => d.run('xwininfo', ['-root', '-tree']).includes('"panel"'), { what: 'trayer' });
    },
    started: (s) => ({ display, app } = s),
  });

  /**
   * The toolbox's icon in the tray: its window within the panel's (another window of the
   * toolbox, such as the main window, can be listed after the panel too), once it is shown there.
   */
  function trayIcon() {
    const tree = display.run('xwininfo', ['-root', '-tree']).split('\n');
    const depth = (line) => line.search(/\S/);
    const panel = tree.findIndex((l) => l.includes('("panel" "trayer")'));
    if (panel < 0) return null;
    const below = tree.slice(panel + 1);
    const end = below.findIndex((l) => depth(l) <= depth(tree[panel]));
    const id = (end < 0 ? below : below.slice(0, end)).map((l) => /^\s*(0x[0-9a-f]+) .*\("tavrin-toolbox" /.exec(l)?.[1]).find(Boolean);
    return id ?? null;
  }

  /** The middle of the shown tray icon. */
  async function iconMiddle() {
    return until(
      () => {
        const id = trayIcon();
        const g = id && geometry(display, id);
        return g && g.viewable && g.width > 1 && { x: g.x + Math.floor(g.width / 2), y: g.y + Math.floor(g.height / 2) };
      },
      { what: 'the tray icon shown in the panel' },
    );
  }

  it('builds the tray instead of reporting it missing', async () => {
    await iconMiddle();
    assert.doesNotMatch(app.stderr, /创建托盘失败/);
  });

  it('brings the hidden main window back on a left click', async () => {
    const main = await app.page('main');
    await main.evaluate(() => window.__TAVRIN__.invoke('window|close'));
    const mainId = app.windowId('岚舟工具箱').find((id) => /Width: 1280/.test(display.run('xwininfo', ['-id', id])));
    await until(() => !app.isViewable(mainId), { what: 'the main window to hide' });
    const icon = await iconMiddle();
    display.run('xdotool', ['mousemove', String(icon.x), String(icon.y), 'click', '1']);
    await until(() => app.isViewable(mainId), { what: 'the main window after a tray click' });
  });

  it('ends the process with 0 from the menu quit item', async () => {
    const shown = () => app.windowId('.*').filter((id) => app.isViewable(id));
    const before = shown();
    const icon = await iconMiddle();
    display.run('xdotool', ['mousemove', String(icon.x), String(icon.y), 'click', '3']);
    // The menu takes the keys once it is shown: a window of the toolbox that was not before.
    await until(() => shown().some((id) => !before.includes(id)), { what: 'the tray menu' });
    display.run('xdotool', ['key', 'Down', 'Down', 'Return']);
    assert.deepEqual(await app.waitExit(), { code: 0, signal: null });
  });
});
