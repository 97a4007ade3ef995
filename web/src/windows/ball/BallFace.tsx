import { joinClasses } from '../../kit/joinClasses';
import { ringSquares } from './ballRing';

const squares = ringSquares();

interface BallFaceProps {
  title: string;
  pressed: boolean;
  drop: boolean;
  newContent: boolean;
  newContentLabel: string;
}

/** The expanded ball: a round face with its ring of squares and the new-content dot. */
export function BallFace({ title, pressed, drop, newContent, newContentLabel }: BallFaceProps) {
  return (
    <div className={joinClasses('ball', pressed && 'is-pressed', drop && 'is-drop')} title={title} role="button">
      <svg className="ball-ring" width={56} height={56} viewBox="0 0 56 56" aria-hidden="true">
        <g className="ball-ring-turn">
          {squares.map(({ angle, opacity }) => (
            <rect key={angle} x={26.4} y={8.8} width={3.2} height={3.2} rx={0.6} opacity={opacity} transform={`rotate(${angle} 28 28)`} />
          ))}
        </g>
      </svg>
      {newContent && <span className="ball-dot" role="img" aria-label={newContentLabel} />}
    </div>
  );
}
