import type { MouseEvent } from 'react';
import { startResize, type ResizeDirection } from './windowOps';

const zones: readonly { direction: ResizeDirection; edge: string }[] = [
  { direction: 'North', edge: 'n' },
  { direction: 'South', edge: 's' },
  { direction: 'East', edge: 'e' },
  { direction: 'West', edge: 'w' },
  { direction: 'NorthEast', edge: 'ne' },
  { direction: 'NorthWest', edge: 'nw' },
  { direction: 'SouthEast', edge: 'se' },
  { direction: 'SouthWest', edge: 'sw' },
];

/** The frameless window's edges: pressing one hands the resize to the window manager. */
export function ResizeZones() {
  const press = (direction: ResizeDirection) => (event: MouseEvent) => {
    if (event.button !== 0) return;
    event.preventDefault();
    startResize(direction);
  };
  return (
    <>
      {zones.map(({ direction, edge }) => (
        <div key={edge} className={`resize-zone is-${edge}`} data-resize={direction} aria-hidden="true" onMouseDown={press(direction)} />
      ))}
    </>
  );
}
