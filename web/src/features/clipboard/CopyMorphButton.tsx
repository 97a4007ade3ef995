import { Check, Copy } from 'lucide-react';
import { useLang } from '../../host/lang';
import { joinClasses } from '../../kit/joinClasses';
import { useFlash } from '../../kit/useFlash';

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
  const [done, flash] = useFlash<true>();

  const still = prefersReducedMotion();
  const shownDone = doneLabel ?? t('shell.copy.done');

  const click = async () => {
    if (done && !still) return;
    if (await onCopy()) flash(true, still ? null : doneForMs);
  };

  return (
    <button
      type="button"
      className={joinClasses('clip-copy-morph', done && 'is-done')}
      aria-label={done ? shownDone : undefined}
      onClick={() => void click()}
    >
      <span className="clip-copy-morph-icon" aria-hidden="true">
        {done ? <Check size={15} /> : <Copy size={15} />}
      </span>
      <span>{done ? shownDone : (label ?? t('shell.copy.content'))}</span>
    </button>
  );
}
