import type { Key, ReactNode } from 'react';
import type { Align, Block, ListItem } from './blocks';
import { CodeBlock } from './CodeBlock';
import { renderInline } from './renderInline';

export function renderBlocks(blocks: readonly Block[], depth: number): ReactNode {
  return blocks.map((block, index) => renderBlock(block, depth, index));
}

const headingTags = ['h1', 'h2', 'h3', 'h4', 'h5', 'h6'] as const;

function cellStyle(align: Align | undefined) {
  return align === undefined || align === 'none' ? undefined : { textAlign: align };
}

function renderItem(item: ListItem, depth: number, key: number): ReactNode {
  if (item.checked === null) return <li key={key}>{renderBlocks(item.blocks, depth + 1)}</li>;
  return (
    <li key={key} className={item.checked ? 'md-task is-done' : 'md-task'}>
      <span className={item.checked ? 'md-box on' : 'md-box'} aria-hidden="true" />
      <span className="md-task-text">{renderBlocks(item.blocks, depth + 1)}</span>
    </li>
  );
}

/** The element of one block; `depth` counts the quotes and lists around it, `key` tells siblings apart. */
export function renderBlock(block: Block, depth: number, key?: Key): ReactNode {
  switch (block.kind) {
    case 'code':
      return <CodeBlock key={key} lang={block.lang} code={block.code} />;
    case 'heading': {
      const Tag = headingTags[Math.min(Math.max(block.level, 1), 6) - 1];
      return (
        <Tag key={key} className="md-h">
          {renderInline(block.text, depth)}
        </Tag>
      );
    }
    case 'hr':
      return <hr key={key} className="md-hr" />;
    case 'quote':
      return (
        <blockquote key={key} className="md-quote">
          {renderBlocks(block.blocks, depth + 1)}
        </blockquote>
      );
    case 'list': {
      const items = block.items.map((item, index) => renderItem(item, depth, index));
      if (!block.ordered) {
        return (
          <ul key={key} className="md-ul">
            {items}
          </ul>
        );
      }
      return (
        <ol key={key} className="md-ol" start={block.start === 1 ? undefined : block.start}>
          {items}
        </ol>
      );
    }
    case 'table':
      return (
        <div key={key} className="md-table-wrap">
          <table className="md-table">
            <thead>
              <tr>
                {block.head.map((cell, column) => (
                  <th key={column} style={cellStyle(block.align[column])}>
                    {renderInline(cell, depth)}
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              {block.rows.map((row, index) => (
                <tr key={index}>
                  {row.map((cell, column) => (
                    <td key={column} style={cellStyle(block.align[column])}>
                      {renderInline(cell, depth)}
                    </td>
                  ))}
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      );
    case 'para':
      return (
        <p key={key} className="md-p">
          {renderInline(block.text, depth)}
        </p>
      );
  }
}
