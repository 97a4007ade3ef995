// The program's own native dialogs (a page's alert or confirm) as the X server shows them.
import { until } from './harness.mjs';

/** The X window of a shown dialog of the toolbox: id, title and the window it belongs to. */
export function waitForDialog(app, { timeout = 15000 } = {}) {
  return until(
    () => {
      for (const id of app.windowId('.*')) {
        const props = app.display.run('xprop', ['-id', id, '_NET_WM_WINDOW_TYPE', 'WM_TRANSIENT_FOR', '_NET_WM_NAME']);
        if (!props.includes('_NET_WM_WINDOW_TYPE_DIALOG') || !app.isViewable(id)) continue;
        const title = props.match(/_NET_WM_NAME\(UTF8_STRING\) = "(.*)"/)?.[1] ?? null;
        const owner = props.match(/WM_TRANSIENT_FOR\(WINDOW\): window id # (0x[0-9a-f]+)/)?.[1] ?? null;
        return { id, title, owner };
      }
      return null;
    },
    { timeout, what: 'a dialog of the toolbox' },
  );
}

/** Gives the dialog the keyboard and types `keys` (xdotool key names) into it. */
export async function answerDialog(app, dialog, ...keys) {
  const active = () => Number.parseInt(app.display.run('xdotool', ['getactivewindow']).trim(), 10);
  app.display.run('xdotool', ['windowactivate', '--sync', dialog.id]);
  await until(() => active() === Number.parseInt(dialog.id, 10), { what: 'the dialog to take the keyboard' });
  app.display.run('xdotool', ['key', ...keys]);
}

/** Whether the dialog's window is gone or hidden. */
export function dialogGone(app, dialog) {
  // A destroyed window is gone from the search before anything asks the X server about it.
  if (!app.windowId('.*').includes(dialog.id)) return true;
  try {
    return !app.isViewable(dialog.id);
  } catch {
    return true;
  }
}
