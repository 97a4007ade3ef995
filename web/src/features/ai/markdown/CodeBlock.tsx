import { useLang } from '../../../host/lang';
import { copyText, useFlash } from '../../../kit';

const copiedForMs = 1600;

export interface CodeBlockProps {
  lang: string;
  code: string;
}

/** A fenced code block: its language, a copy button, and the code as it stands. */
export function CodeBlock({ lang, code }: CodeBlockProps) {
  const { t } = useLang();
  const [copied, flash] = useFlash<true>();

  const copy = async () => {
    if (await copyText(code)) flash(true, copiedForMs);
  };

  return (
    <div className="md-pre">
      <div className="md-pre-head">
        <span className="md-pre-lang">{lang || t('shell.ai.md.code')}</span>
        <button type="button" className="md-copy" onClick={() => void copy()}>
          {copied ? t('shell.ai.copied') : t('shell.ai.copy')}
        </button>
      </div>
      <pre className="md-pre-body">{code}</pre>
    </div>
  );
}
