import { Check, Copy } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { useLang } from '../shell/lang';
import { joinClasses } from '../shell/panel/joinClasses';

const doneForMs = 1800;

function prefersReducedMotion(): boolean {
  return typeof window.matchMedia === 'function' && window.matchMedia('(prefers-reduced-motion: reduce)').matches;
}

export interface CopyMorphButtonProps {
  label?: string;
  doneLabel?: string;
  /** Resolves to whether the copy reached the clipboard. */
  onCopy: () => Promise<boolean>;
}

/**
 * A copy button that turns into a check mark after a successful copy. With reduced motion the
 * done state has no timed end and a later click copies again.
 */
export function CopyMorphButton({ label, doneLabel, onCopy }: CopyMorphButtonProps) {
  const { t } = useLang();
  const [done, setDone] = useState(false);
  const timer = useRef<number | undefined>(undefined);
  const alive = useRef(true);

  useEffect(() => {
    alive.current = true;
    return () => {
      alive.current = false;
      window.clearTimeout(timer.current);
    };
  }, []);

  const still = prefersReducedMotion();
  const shownDone = doneLabel ?? t('shell.copy.done');

  const click = async () => {
    if (done && !still) return;
    const ok = await onCopy();
    if (!ok || !alive.current) return;
    setDone(true);
    window.clearTimeout(timer.current);
    if (!still) timer.current = window.setTimeout(() => setDone(false), doneForMs);
  };

  return (
    <button
      type="button"
      className={joinClasses('copy-morph', done && 'is-done')}
      aria-label={done ? shownDone : undefined}
      onClick={() => void click()}
    >
      <span className="copy-morph-icon" aria-hidden="true">
        {done ? <Check size={15} /> : <Copy size={15} />}
      </span>
      <span>{done ? shownDone : (label ?? t('shell.copy.content'))}</span>
    </button>
  );
}
