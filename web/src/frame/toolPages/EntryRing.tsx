import { ProgressRing } from '../../kit/ProgressRing';

const stops = [
  [0, '#6c9cff'],
  [100, '#2dd4bf'],
] as const;

export interface EntryRingProps {
  ready: number;
  total: number;
  label: string;
}

/** A progress ring of the tools whose entry is live; the share is rounded to whole percent. */
export function EntryRing({ ready, total, label }: EntryRingProps) {
  const share = total > 0 ? Math.round((ready / total) * 100) / 100 : 0;
  return (
    <ProgressRing fraction={share} stops={stops} className="entry-ring">
      <strong className="entry-ring-count">{ready}</strong>
      <span className="entry-ring-label">{label}</span>
    </ProgressRing>
  );
}
