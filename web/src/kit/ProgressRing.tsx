import { useId, type ReactNode } from 'react';
import './kit.css';

const size = 132;
const radius = 56;
const circumference = 2 * Math.PI * radius;

export interface ProgressRingProps {
  /** The filled share, 0 to 1. Nothing is drawn over the track at 0. */
  fraction: number;
  /** The arc's gradient: [offset in percent, colour] from start to end. */
  stops: readonly (readonly [number, string])[];
  /** Extra class of the ring (its track colour and centre text come from it). */
  className?: string;
  /** What stands in the middle. */
  children: ReactNode;
}

/** A 132 px ring that fills clockwise from the top, with content in its centre. */
export function ProgressRing({ fraction, stops, className, children }: ProgressRingProps) {
  // Ids from useId may hold characters that a url(#…) reference does not take.
  const gradient = `ring-${useId().replace(/[^A-Za-z0-9_-]/g, '')}`;
  const filled = Math.min(Math.max(fraction, 0), 1) * circumference;
  const centre = size / 2;
  return (
    <div className={className ? `progress-ring ${className}` : 'progress-ring'}>
      <svg width={size} height={size} viewBox={`0 0 ${size} ${size}`} aria-hidden="true">
        <defs>
          <linearGradient id={gradient} x1="0" y1="0" x2="1" y2="1">
            {stops.map(([offset, colour]) => (
              <stop key={offset} offset={`${offset}%`} stopColor={colour} />
            ))}
          </linearGradient>
        </defs>
        <circle className="progress-ring-track" cx={centre} cy={centre} r={radius} fill="none" strokeWidth={10} />
        {filled > 0 ? (
          <circle
            cx={centre}
            cy={centre}
            r={radius}
            fill="none"
            stroke={`url(#${gradient})`}
            strokeWidth={10}
            strokeLinecap="round"
            strokeDasharray={`${filled} ${circumference}`}
            transform={`rotate(-90 ${centre} ${centre})`}
          />
        ) : null}
      </svg>
      <div className="progress-ring-center">{children}</div>
    </div>
  );
}
