// Which way the collapsed tab faces: toward the middle of the ball's own monitor.

export type TabSide = 'left' | 'right';

/**
 * "left" when the window's left edge, 20 pixels in, lies in the left half of its screen's
 * available area. Positions are taken relative to that screen, so a ball on a second monitor
 * is judged against that monitor and not against the whole desktop.
 */
export function tabSide(screenX: number | undefined, availLeft: number | undefined, availWidth: number): TabSide {
  return (screenX ?? 0) - (availLeft ?? 0) + 20 < availWidth / 2 ? 'left' : 'right';
}

interface ScreenWithLeft extends Screen {
  availLeft?: number;
}

/** The side for this window where it stands now. */
export function currentTabSide(): TabSide {
  const screen = window.screen as ScreenWithLeft;
  return tabSide(window.screenX, screen.availLeft, screen.availWidth);
}
