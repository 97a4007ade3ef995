// Real XDND drags under Xvfb: a small Qt window (tests/tools/drag_source) starts a drag when
// the left button goes down on it, and xdotool carries the pointer to the target.
import path from 'node:path';
import { exePath, until } from './harness.mjs';
import { describeFailure, endingOf } from './processes.mjs';

/** The drag source started on `display`; `args` are its own (--files PATH... or --text TEXT). */
export async function startDragSource(display, args, { at = [20, 20] } = {}) {
  const tool = process.env.TAVRIN_DRAG_SOURCE ?? path.join(path.dirname(exePath), 'tests', 'native', 'drag_source');
  const child = display.spawn(tool, ['--at', at.join(','), ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
  display.procs.push(child);
  const source = { child, output: '' };
  child.stdout.on('data', (d) => (source.output += d));
  const ready = await waitLine(source, 'ready');
  const [x, y, width, height] = ready.split(' ').slice(1).map(Number);
  source.centre = { x: x + Math.floor(width / 2), y: y + Math.floor(height / 2) };
  return source;
}

/** The first line the source printed that starts with `word`; fails when it ends without one. */
export function waitLine(source, word, timeout = 15000) {
  return until(
    () => {
      const line = source.output.split('\n').find((l) => l.startsWith(`${word}`));
      if (line) return line;
      if (source.child.exitCode !== null || source.child.signalCode !== null) {
        throw new Error(describeFailure(source.child, `${endingOf(source.child)} before it printed "${word}"`));
      }
      return null;
    },
    { timeout, what: `the drag source to print "${word}"` },
  );
}

/**
 * Presses on the source and moves the held pointer to `to` (screen pixels) in steps; each step
 * waits until `arrived(point)` holds there, so the target has seen the drag before the next
 * move. The button stays down: the caller drops with `release`.
 */
export async function carryDrag(display, source, to, arrived) {
  const xdo = (...args) => display.run('xdotool', args.map(String));
  xdo('mousemove', source.centre.x, source.centre.y);
  xdo('mousedown', 1);
  await waitLine(source, 'dragging');
  // The drag takes the pointer once its loop runs: nudge until a move reaches the target.
  let step = 0;
  await until(
    async () => {
      step += 1;
      xdo('mousemove', to.x - (step % 2), to.y);
      return arrived({ x: to.x - (step % 2), y: to.y });
    },
    { interval: 150, what: 'the drag to reach its target' },
  );
  xdo('mousemove', to.x, to.y);
  await until(() => arrived(to), { interval: 100, what: 'the drag at its final point' });
}

/** Lets the button go and answers how the source saw the drag end: copy, move, link or ignore. */
export async function release(display, source) {
  display.run('xdotool', ['mouseup', '1']);
  return (await waitLine(source, 'result')).split(' ')[1];
}
