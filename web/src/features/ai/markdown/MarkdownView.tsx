import { memo, useMemo } from 'react';
import { parseBlocks, splitLines } from './blocks';
import { renderBlocks } from './renderBlock';
import '../ai.css';

export interface MarkdownViewProps {
  text: string;
}

/** An answer's Markdown as page elements; rendered and parsed again only when the text changes. */
export const MarkdownView = memo(function MarkdownView({ text }: MarkdownViewProps) {
  return useMemo(() => {
    const blocks = parseBlocks(splitLines(text), 0);
    return blocks.length === 0 ? null : <div className="md">{renderBlocks(blocks, 0)}</div>;
  }, [text]);
});
