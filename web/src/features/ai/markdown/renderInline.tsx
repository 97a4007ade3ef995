import type { ReactNode } from 'react';
import { parseInline, type InlineNode } from './inline';

function renderNode(node: InlineNode, key: number): ReactNode {
  switch (node.kind) {
    case 'text':
      return node.text;
    case 'break':
      return <br key={key} />;
    case 'code':
      return (
        <code key={key} className="md-code">
          {node.code}
        </code>
      );
    case 'link':
      // A new browsing context: the window shell hands it to the system's opener.
      return (
        <a key={key} href={node.url} target="_blank" rel="noopener noreferrer">
          {renderNodes(node.children)}
        </a>
      );
    case 'strong':
      return <strong key={key}>{renderNodes(node.children)}</strong>;
    case 'em':
      return <em key={key}>{renderNodes(node.children)}</em>;
    case 'del':
      return <del key={key}>{renderNodes(node.children)}</del>;
  }
}

function renderNodes(nodes: readonly InlineNode[]): ReactNode {
  if (nodes.length === 1 && nodes[0].kind === 'text') return nodes[0].text;
  return nodes.map(renderNode);
}

/** Elements of the inline Markdown in `text`; never markup taken from the text itself. */
export function renderInline(text: string, depth: number): ReactNode {
  return renderNodes(parseInline(text, depth));
}
