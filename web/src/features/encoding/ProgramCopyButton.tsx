import { Check, Copy } from 'lucide-react';
import { clipboardCopy } from '../../host/commands';
import { useLang } from '../../host/lang';
import { useFlash } from '../../kit/useFlash';

const copiedForMs = 1500;

export interface ProgramCopyButtonProps {
  text: string;
  label: string;
}

/**
 * Copies through the program's own clipboard write, which the clipboard history does not record:
 * for secrets. The mark shows only when the write answers true; there is no fallback to the page's
 * clipboard, since that copy would be recorded.
 */
export function ProgramCopyButton({ text, label }: ProgramCopyButtonProps) {
  const { t } = useLang();
  const [copied, flash] = useFlash<true>();

  const copy = async () => {
    let written = false;
    try {
      written = (await clipboardCopy({ text })) === true;
    } catch {
      written = false;
    }
    if (written) flash(true, copiedForMs);
  };

  return (
    <button type="button" className="ghost-btn" disabled={!text} onClick={() => void copy()}>
      {copied ? <Check size={14} aria-hidden="true" /> : <Copy size={14} aria-hidden="true" />}
      <span>{copied ? t('shell.copy.done') : label}</span>
    </button>
  );
}
