import { useId } from 'react';

const radius = 56;
const circumference = 2 * Math.PI * radius;

export interface EntryRingProps {
  ready: number;
  total: number;
  label: string;
}

/** A progress ring of the tools whose entry is live; the share is rounded to whole percent. */
export function EntryRing({ ready, total, label }: EntryRingProps) {
  // Ids from useId may hold characters that a url(#…) reference does not take.
  const gradient = `entry-ring-${useId().replace(/[^A-Za-z0-9_-]/g, '')}`;
  const share = total > 0 ? Math.round((ready / total) * 100) / 100 : 0;
  const filled = share * circumference;
  return (
    <div className="entry-ring">
      <svg width={132} height={132} viewBox="0 0 132 132" aria-hidden="true">
        <defs>
          <linearGradient id={gradient} x1="0" y1="0" x2="1" y2="1">
            <stop offset="0%" stopColor="#6c9cff" />
            <stop offset="100%" stopColor="#2dd4bf" />
          </linearGradient>
        </defs>
        <circle className="entry-ring-track" cx={66} cy={66} r={radius} fill="none" strokeWidth={10} />
        <circle
          cx={66}
          cy={66}
          r={radius}
          fill="none"
          stroke={`url(#${gradient})`}
          strokeWidth={10}
          strokeLinecap="round"
          strokeDasharray={`${filled} ${circumference}`}
          transform="rotate(-90 66 66)"
        />
      </svg>
      <div className="entry-ring-center">
        <strong className="entry-ring-count">{ready}</strong>
        <span className="entry-ring-label">{label}</span>
      </div>
    </div>
  );
}
