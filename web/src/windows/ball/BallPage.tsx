import { useEffect, useLayoutEffect, useRef, useState, type MouseEvent } from 'react';
import { beginDrag, expandBall, showBallMenu } from '../../host/commands';
import { useLang } from '../../host/lang';
import { useRootClass } from '../../host/theme';
import { BallFace } from './BallFace';
import { BallTab } from './BallTab';
import { currentTabSide, type TabSide } from './tabSide';
import { useBallDrop } from './useBallDrop';
import { useCollapsed } from './useCollapsed';
import { useNewContent } from './useNewContent';
import { useShownCount } from './useShownCount';
import '../windows.css';
import './ball.css';

/**
 * The floating ball's page. A press hands over to the backend, which tells a drag from a click
 * by following the pointer itself; the page only shows the state.
 */
export function BallPage() {
  useRootClass('ball-root');
  const { t } = useLang();
  const collapsed = useCollapsed();
  const newContent = useNewContent();
  const drop = useBallDrop();
  const shown = useShownCount();
  const [pressed, setPressed] = useState(false);
  const [side, setSide] = useState<TabSide>('right');
  const mounted = useRef(true);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  // The backend has placed the tab by the time it says so; the page only picks the arrow's way.
  useLayoutEffect(() => {
    if (collapsed) setSide(currentTabSide());
  }, [collapsed]);

  const onMouseDown = (event: MouseEvent) => {
    if (event.button !== 0) return;
    event.preventDefault();
    if (collapsed) {
      expandBall().catch(() => undefined);
      return;
    }
    setPressed(true);
    beginDrag()
      .catch(() => undefined)
      .finally(() => {
        if (mounted.current) setPressed(false);
      });
  };

  const onContextMenu = (event: MouseEvent) => {
    event.preventDefault();
    if (!collapsed) showBallMenu().catch(() => undefined);
  };

  return (
    <div className="ball-page" onMouseDown={onMouseDown} onContextMenu={onContextMenu}>
      {collapsed ? (
        <BallTab side={side} title={t('shell.ball.expand')} />
      ) : (
        <BallFace
          key={shown}
          title={t('shell.ball.title')}
          pressed={pressed}
          drop={drop}
          newContent={newContent}
          newContentLabel={t('shell.aria.newContent')}
        />
      )}
    </div>
  );
}
