import { Check, Copy } from 'lucide-react';
import { useLang } from '../../../host/lang';
import { copyText, useFlash } from '../../../kit';

const copiedForMs = 1600;

/** Copies an answer's raw text; says so for a moment after it got to the clipboard. */
export function CopyMessageButton({ text }: { text: string }) {
  const { t } = useLang();
  const [copied, flash] = useFlash<true>();
  const copy = async () => {
    if (await copyText(text)) flash(true, copiedForMs);
  };
  return (
    <button type="button" className="chat-copy" onClick={() => void copy()}>
      {copied ? <Check size={12} aria-hidden="true" /> : <Copy size={12} aria-hidden="true" />}
      {copied ? t('shell.ai.copied') : t('shell.ai.copy')}
    </button>
  );
}
