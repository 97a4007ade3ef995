// The ring toolbar's native side in the real app: Ctrl+` opens it centred on the cursor with
// the input focus taken from the window the user typed in, a second Ctrl+` closes it, a drag's
// showing leaves the focus where it is, a click outside its circle closes it, and a folder is
// refused as the file to convert.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { before, describe, it } from 'node:test';
import { sharedApp, until } from './lib/harness.mjs';
import { geometry } from './lib/windows.mjs';
import { startDragSource } from './lib/drag.mjs';

const RING = 460; // logical pixels at 100 %

/** The window the window manager calls active, as a number. */
function activeWindow(display) {
  const out = display.run('xprop', ['-root', '_NET_ACTIVE_WINDOW']);
  const m = out.match(/window id # (0x[0-9a-f]+)/i);
  return m ? Number(m[1]) : 0;
}

/** The window that has the X input focus, as a number. */
function focusWindow(display) {
  return Number(display.run('xdotool', ['getwindowfocus']).trim());
}

describe('the ring toolbar', () => {
  let display;
  let app;
  let ringId;
  let other; // a window of another program that the user types in
  let otherId;
  const xdo = (...args) => display.run('xdotool', args.map(String));
  const status = async () => (await app.invoke('main', 'ring_status')).value;

  /** Gives the other window the focus and types into it, as a user working there would. */
  async function workInOther() {
    xdo('windowactivate', '--sync', otherId);
    await until(() => focusWindow(display) === otherId, { what: 'the other window to have the focus' });
    xdo('key', 'a');
  }

  async function ringShownAt(x, y) {
    const want = { x: x - RING / 2, y: y - RING / 2, width: RING, height: RING, viewable: true };
    await until(() => {
      const g = geometry(display, ringId);
      return g.viewable && g.x === want.x && g.y === want.y && g.width === want.width && g.height === want.height;
    }, { what: `the ring mapped at ${JSON.stringify(want)} (now ${JSON.stringify(geometry(display, ringId))})` });
  }

  async function ringHidden() {
    await until(() => !geometry(display, ringId).viewable, { what: 'the ring to be unmapped' });
    assert.equal((await status()).visible, false);
  }

  /**
   * A left click pressed at `from` and released at `to`, each held until the ring's watcher has
   * seen it; answers the watcher's lines for the two.
   */
  async function click(from, to) {
    const presses = app.diagLines('ring: press').length;
    const releases = app.diagLines('ring: release').length;
    xdo('mousemove', from.x, from.y, 'mousedown', 1);
    let press;
    try {
      press = await app.waitDiag('ring: press', presses);
    } finally {
      // The button goes up whatever happened, so no press stays held for what follows.
      xdo('mousemove', to.x, to.y, 'mouseup', 1);
    }
    return [press, await app.waitDiag('ring: release', releases)];
  }

  sharedApp({ started: (s) => ({ display, app } = s) });

  before(async () => {
    ringId = await until(() => app.windowId('岚舟环形工具栏')[0], { what: 'the ring window' });
    ringId = Number(ringId);
    other = await startDragSource(display, ['--text', 'unused'], { at: [1700, 900] });
    otherId = await until(
      () => Number(display.run('xdotool', ['search', '--pid', String(other.child.pid), '--name', '^drag source$']).trim().split('\n')[0]),
      { what: 'the other window' },
    );
  });

  it('is built hidden at 460 x 460, and reports its shortcut', async () => {
    const g = geometry(display, ringId);
    assert.equal(g.viewable, false);
    assert.deepEqual([g.width, g.height], [RING, RING]);
    // The ring page tells the backend its view (file mode off) once it has loaded.
    const s = await until(async () => {
      const now = await status();
      return now.mode === 'ring' && now;
    }, { what: 'the ring page to send its view' });
    assert.deepEqual(s, {
      visible: false, mode: 'ring', seq: 0, file_seq: 0, file_path: null, hotkey: 'Ctrl+Backquote', hotkey_error: null,
    });
    assert.deepEqual(Object.keys(s), ['visible', 'mode', 'seq', 'file_seq', 'file_path', 'hotkey', 'hotkey_error']);
    assert.match(app.stderr, /\[岚舟\] 环形工具栏热键已注册: Ctrl\+Backquote/);
  });

  it('opens on Ctrl+` centred on the cursor with the focus, and closes on the next Ctrl+`', async () => {
    await workInOther();
    xdo('mousemove', 700, 500);
    xdo('key', 'ctrl+grave');
    await ringShownAt(700, 500);
    await until(() => focusWindow(display) === ringId && activeWindow(display) === ringId, {
      what: `the ring to have the focus (focus ${focusWindow(display)}, active ${activeWindow(display)}, ring ${ringId})`,
    });
    const s = await status();
    assert.equal(s.visible, true);
    assert.equal(s.mode, 'ring');
    assert.equal(s.seq, 1);
    await until(() => /_NET_WM_STATE_SKIP_TASKBAR/.test(display.run('xprop', ['-id', String(ringId), '_NET_WM_STATE'])), {
      what: 'the ring off the taskbar',
    });
    assert.match(display.run('xprop', ['-id', String(ringId), '_NET_WM_STATE']), /_NET_WM_STATE_ABOVE/);

    xdo('key', 'ctrl+grave');
    await ringHidden();
  });

  it('opens near a corner pushed inside by the margin', async () => {
    xdo('mousemove', 1915, 5);
    xdo('key', 'ctrl+grave');
    await ringShownAt(1920 - 12 - RING / 2, 12 + RING / 2);
    xdo('key', 'ctrl+grave');
    await ringHidden();
  });

  it('shows for a drag without taking the focus from the window that has it', async () => {
    await workInOther();
    xdo('mousemove', 800, 400);
    const shown = await app.page('main').then((page) =>
      page.evaluate(() => new Promise((resolve) => {
        window.__TAVRIN__.listen('ring://shown', () => resolve(true)).then(() =>
          window.__TAVRIN__.invoke('ring_show_for_drop', {}));
      })));
    assert.equal(shown, true);
    await ringShownAt(800, 400);
    assert.equal(focusWindow(display), otherId);
    assert.equal(activeWindow(display), otherId);
    assert.equal((await status()).visible, true);
    assert.deepEqual(await app.invoke('main', 'ring_hide'), { ok: true, value: null });
    await ringHidden();
  });

  it('closes on a press held outside its circle and released outside, not on one that began inside', async () => {
    xdo('mousemove', 960, 540);
    xdo('key', 'ctrl+grave');
    await ringShownAt(960, 540);
    // Begins inside, ends outside: stays.
    assert.deepEqual(await click({ x: 960, y: 540 }, { x: 100, y: 100 }), ['ring: press inside', 'ring: release outside -> stay']);
    assert.equal((await status()).visible, true);
    // A corner of the window is outside the circle: begins and ends outside, closes.
    assert.deepEqual(await click({ x: 960 - 225, y: 540 - 225 }, { x: 100, y: 100 }), ['ring: press outside', 'ring: release outside -> dismiss']);
    await ringHidden();
  });

  it('refuses a folder as the file to convert, and takes a file', async () => {
    const before = await status();
    await app.invoke('main', 'set_lang', { lang: 'zh' });
    const refused = await app.invoke('main', 'ring_open_convert', { path: app.dir });
    assert.equal(refused.ok, false);
    assert.equal(refused.error, '这不是一个文件');
    assert.equal((await status()).file_seq, before.file_seq);

    const file = `${app.dir}/photo.png`;
    fs.writeFileSync(file, 'x');
    xdo('mousemove', 600, 600);
    assert.deepEqual(await app.invoke('main', 'ring_open_convert', { path: file }), { ok: true, value: null });
    await ringShownAt(600, 600);
    const s = await status();
    assert.equal(s.file_path, file);
    assert.equal(s.file_seq, before.file_seq + 1);
    assert.equal(s.seq, before.seq + 1);
    await app.invoke('main', 'ring_hide');
    await ringHidden();
    assert.equal((await status()).file_path, null);
  });
});
