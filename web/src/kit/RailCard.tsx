import type { ReactNode } from 'react';
import { joinClasses } from './joinClasses';
import './kit.css';

export interface RailCardProps {
  title: ReactNode;
  aside?: ReactNode;
  children?: ReactNode;
}

/** A card of a page's right rail: a title line with an optional note on the right. */
export function RailCard({ title, aside, children }: RailCardProps) {
  return (
    <section className="rail-card">
      <header className="rail-card-head">
        <h3>{title}</h3>
        {aside !== undefined ? <span className="rail-card-aside">{aside}</span> : null}
      </header>
      {children}
    </section>
  );
}

export interface RailRowProps {
  label: ReactNode;
  value: ReactNode;
  ok?: boolean;
}

export function RailRow({ label, value, ok = false }: RailRowProps) {
  return (
    <div className="rail-row">
      <span className="rail-row-label">{label}</span>
      <span className={joinClasses('rail-row-value', ok && 'is-ok')}>{value}</span>
    </div>
  );
}
