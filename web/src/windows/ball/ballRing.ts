// The ring of small squares on the ball's face, on a 56 x 56 drawing.

export const ringSquareCount = 16;

export interface RingSquare {
  /** Turn about the drawing's centre, degrees. */
  angle: number;
  opacity: number;
}

/** Square t sits at the top and is turned by t steps; each one is fainter, so the ring fades round. */
export function ringSquares(): RingSquare[] {
  return Array.from({ length: ringSquareCount }, (_, t) => ({
    angle: t * (360 / ringSquareCount),
    opacity: 0.3 + 0.7 * Math.pow(1 - t / ringSquareCount, 1.5),
  }));
}
