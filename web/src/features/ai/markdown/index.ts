// The renderer of the assistant's answers.
export { MarkdownView } from './MarkdownView';
export type { MarkdownViewProps } from './MarkdownView';
export { CodeBlock } from './CodeBlock';
export type { CodeBlockProps } from './CodeBlock';
export { markdownDepthLimit, parseBlocks, parseList, splitLines, splitTableRow } from './blocks';
export type { Align, Block, ListItem } from './blocks';
export { renderBlock } from './renderBlock';
export { renderInline } from './renderInline';
