// A press on the floating ball as a user makes it: the ball page hands a left press to
// begin_drag, whose press thread then follows the pointer on its own.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { waitFor } from './harness.mjs';

/** The lines of the toolbox's diag.log that start with `prefix`. */
export function diagLines(app, prefix) {
  const file = path.join(app.dataDir, 'diag.log');
  return fs.existsSync(file) ? fs.readFileSync(file, 'utf8').split('\n').filter((l) => l.startsWith(prefix)) : [];
}

/** How many lines of the toolbox's diag.log start with `prefix`. */
export const diagCount = (app, prefix) => diagLines(app, prefix).length;

/**
 * Presses the left button on the expanded ball at `at` (screen pixels), runs `moves` one after
 * another while it is held, lets go, and answers the press thread's end line
 * ("begin_drag: end moved=... ticks=... start=(x,y)").
 *
 * The press thread reads the pointer when it starts and moves the ball by how far the pointer
 * went since, so moves wait until the page's begin_drag has come back: the thread exists by
 * then. The button goes up whatever happens, so a failed press leaves none held for what follows.
 */
export async function pressBall(app, ballPage, at, moves = []) {
  const xdo = (...args) => app.display.run('xdotool', args.map(String));
  const entered = diagCount(app, 'begin_drag: entered');
  const ended = diagCount(app, 'begin_drag: end');
  xdo('mousemove', at.x, at.y, 'mousedown', 1);
  try {
    await waitFor(() => diagCount(app, 'begin_drag: entered') > entered, { interval: 10, what: 'the page to hand the press to begin_drag' });
    // The face shows the press from the mouse-down until begin_drag answers. A click skips
    // this wait: its two presses must end within the double-click time.
    if (moves.length > 0) {
      await waitFor(() => ballPage.evaluate(() => document.querySelector('.ball.is-pressed') === null), {
        interval: 10,
        what: 'begin_drag to answer the page',
      });
    }
    for (const move of moves) await move();
  } finally {
    xdo('mouseup', 1);
  }
  const line = await waitFor(() => diagLines(app, 'begin_drag: end')[ended], { interval: 10, what: 'the press to end' });
  assert.equal(diagCount(app, 'begin_drag: entered'), entered + 1, 'one press thread for the press');
  return line;
}
