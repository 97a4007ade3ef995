// X windows and monitors as the end-to-end tests see them from outside the program.
import path from 'node:path';
import { exePath } from './harness.mjs';
import { readyLine } from './processes.mjs';

/** Splits the screen into RandR monitors until the returned process is stopped. */
export function holdMonitors(display, specs) {
  const tool = path.join(path.dirname(exePath), 'tests', 'native', 'hold_monitors');
  const child = display.spawn(tool, specs, { stdio: ['ignore', 'pipe', 'pipe'] });
  return readyLine(child);
}

/** The window's place, size and whether it is viewable, as xwininfo reports them. */
export function geometry(display, id) {
  const out = display.run('xwininfo', ['-id', id]);
  const num = (label) => Number(out.match(new RegExp(`${label}:\\s+(-?\\d+)`))[1]);
  return {
    x: num('Absolute upper-left X'),
    y: num('Absolute upper-left Y'),
    width: num('Width'),
    height: num('Height'),
    viewable: out.includes('Map State: IsViewable'),
  };
}
