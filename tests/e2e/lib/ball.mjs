// A press on the floating ball as a user makes it: the ball page hands a left press to
// begin_drag, whose press thread then follows the pointer on its own.
import assert from 'node:assert/strict';
import { until } from './harness.mjs';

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
  const entered = app.diagLines('begin_drag: entered').length;
  const ended = app.diagLines('begin_drag: end').length;
  xdo('mousemove', at.x, at.y, 'mousedown', 1);
  try {
    await app.waitDiag('begin_drag: entered', entered, { interval: 10, what: 'the page to hand the press to begin_drag' });
    // The face shows the press from the mouse-down until begin_drag answers; a click has no
    // moves that need it.
    if (moves.length > 0) {
      await until(() => ballPage.evaluate(() => document.querySelector('.ball.is-pressed') === null), {
        interval: 10,
        what: 'begin_drag to answer the page',
      });
    }
    for (const move of moves) await move();
  } finally {
    xdo('mouseup', 1);
  }
  const line = await app.waitDiag('begin_drag: end', ended, { interval: 10, what: 'the press to end' });
  assert.equal(app.diagLines('begin_drag: entered').length, entered + 1, 'one press thread for the press');
  return line;
}
