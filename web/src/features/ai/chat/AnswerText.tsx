import { useEffect, useRef, useState } from 'react';
import { MarkdownView } from '../markdown';

/**
 * Answers at least this long stay page elements only while near the view: a few answers of
 * tens of thousands of table rows would otherwise hold millions of elements, and the page runs
 * out of memory before it runs out of time.
 */
export const farAnswerChars = 50_000;

/** Height a far answer never shown yet keeps in its place: about one table row or line a line. */
const estimatedLinePixels = 24;

function estimatedHeight(text: string): number {
  let lines = 1;
  for (let at = text.indexOf('\n'); at !== -1; at = text.indexOf('\n', at + 1)) lines += 1;
  return lines * estimatedLinePixels;
}

interface Placement {
  near: boolean;
  /** The height last seen while shown; an estimate until then. */
  height: number;
}

export interface AnswerTextProps {
  text: string;
  /** Shown from the start, the newest message being where the conversation scrolls to. */
  newest?: boolean;
}

/** A big answer, rendered while within a screen of the view and a block of its height otherwise. */
function FarAnswer({ text, newest = false }: AnswerTextProps) {
  const boxRef = useRef<HTMLDivElement | null>(null);
  const [placement, setPlacement] = useState<Placement>(() => ({ near: newest, height: estimatedHeight(text) }));

  useEffect(() => {
    const box = boxRef.current;
    if (!box) return undefined;
    const observer = new IntersectionObserver(
      (entries) => {
        const entry = entries[entries.length - 1];
        setPlacement((held) => {
          if (entry.isIntersecting) return held.near ? held : { ...held, near: true };
          // Leaving the view: keep its place at the height it had.
          const height = held.near ? entry.boundingClientRect.height : held.height;
          return held.near || height !== held.height ? { near: false, height } : held;
        });
      },
      { rootMargin: '100% 0px' },
    );
    observer.observe(box);
    return () => observer.disconnect();
  }, []);

  return (
    <div ref={boxRef} className="msg-far" style={placement.near ? undefined : { height: placement.height }}>
      {placement.near ? <MarkdownView text={text} /> : null}
    </div>
  );
}

/** An answer's text as Markdown; a big one only while near the view, where the page can tell. */
export function AnswerText({ text, newest }: AnswerTextProps) {
  if (text.length < farAnswerChars || typeof IntersectionObserver === 'undefined') return <MarkdownView text={text} />;
  return <FarAnswer text={text} newest={newest} />;
}
