// What the panel tests do to a tool panel in the real app: read it, press its buttons and choose
// a file in the backend's open-file dialog.
import { until } from './harness.mjs';

export const textOf = (page, selector) => page.$eval(selector, (element) => element.textContent);

export const noticesOf = (page) => page.$$eval('.tool-stage .notice', (list) => list.map((notice) => notice.textContent));

/** Clicks the panel's button whose caption is `name`. */
export function clickButton(page, name) {
  return page.evaluate((caption) => {
    const button = [...document.querySelectorAll('.tool-stage button')].find((one) => one.textContent === caption);
    if (!button) throw new Error(`no button ${caption}`);
    button.click();
  }, name);
}

/** The X window of the open-file dialog, once it is shown. */
export function openFileDialog(display) {
  return until(
    () => {
      try {
        return display.run('xdotool', ['search', '--name', '^Select the files to process$']).trim().split('\n')[0];
      } catch {
        return null;
      }
    },
    { what: 'the open-file dialog' },
  );
}

/** Types `file` into the open-file dialog once it has the keyboard, and accepts it. */
export async function chooseInDialog(display, file) {
  const dialog = await openFileDialog(display);
  display.run('xdotool', ['windowactivate', '--sync', dialog]);
  await until(() => display.run('xdotool', ['getactivewindow']).trim() === dialog, { what: 'the dialog to take the keyboard' });
  display.run('xdotool', ['type', '--delay', '10', file]);
  display.run('xdotool', ['key', 'Return']);
}
