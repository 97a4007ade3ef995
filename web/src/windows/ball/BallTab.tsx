import type { TabSide } from './tabSide';

// The chevron points into the screen: away from the edge the tab touches.
const chevron: Readonly<Record<TabSide, string>> = {
  left: '2,2 8,12 2,22',
  right: '8,2 2,12 8,22',
};

interface BallTabProps {
  side: TabSide;
  title: string;
}

/** The collapsed ball: a thin tab, rounded on its inner side only. */
export function BallTab({ side, title }: BallTabProps) {
  return (
    <div className={`ball-tab is-${side}`} title={title} role="button">
      <svg width={10} height={24} viewBox="0 0 10 24" aria-hidden="true">
        <polyline points={chevron[side]} fill="none" stroke="currentColor" strokeWidth={1.6} strokeLinecap="round" strokeLinejoin="round" />
      </svg>
    </div>
  );
}
