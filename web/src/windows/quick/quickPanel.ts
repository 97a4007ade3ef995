// The quick panel's two rules that need no page: which menu a mode answer shows, and the
// window height asked for a rendered content height.

export type QuickMode = 'features' | 'ball';

export const quickModePollMs = 250;

/** "ball" shows the ball's menu; anything else (the empty text before the first opening too) the features. */
export function quickModeOf(answer: unknown): QuickMode {
  return answer === 'ball' ? 'ball' : 'features';
}

/** The content's height rounded up to a whole pixel, plus 4 for the card's shadow. */
export function quickPanelHeight(renderedHeight: number): number {
  return Math.ceil(renderedHeight) + 4;
}
