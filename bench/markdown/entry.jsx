// Built by run.mjs into a script of its own and evaluated in the running main page over the
// debugging protocol; the program's own bundle gains nothing for the benchmark.
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { aiTexts } from '../../web/src/features/ai/aiTexts';
import { MarkdownView, parseBlocks, splitLines } from '../../web/src/features/ai/markdown';
import { parseInline } from '../../web/src/features/ai/markdown/inline';
import { installStringTables } from '../../web/src/i18n';

installStringTables([aiTexts]);

// Hidden but laid out, at the width of the conversation column.
const stage = document.createElement('div');
stage.style.cssText = 'position:absolute;left:-10000px;top:0;width:720px;visibility:hidden;pointer-events:none';
document.body.appendChild(stage);

/**
 * Runs `fill` on a fresh element of the stage: the time it took, and the time until layout is
 * done. `prepare` runs before the clock starts (an answer joins a page whose root exists).
 */
function timed(fill, prepare = () => undefined) {
  const host = document.createElement('div');
  stage.appendChild(host);
  const prepared = prepare(host);
  const start = performance.now();
  const done = fill(host, prepared);
  const rendered = performance.now();
  void host.offsetHeight;
  const laidOut = performance.now();
  const elements = host.getElementsByTagName('*').length;
  done?.();
  host.remove();
  return { render: rendered - start, total: laidOut - start, elements };
}

/** Parse and render `text` as Markdown, as the chat does. */
function timeMarkdown(text) {
  return timed(
    (_, root) => {
      flushSync(() => root.render(<MarkdownView text={text} />));
      return () => root.unmount();
    },
    (host) => createRoot(host),
  );
}

/** Reference: the same text as one plain text node. */
function timePlain(text) {
  return timed((host) => {
    host.style.whiteSpace = 'pre-wrap';
    host.textContent = text;
  });
}

/** Reference: the least a renderer could do, one paragraph element per line, by hand. */
function timeLines(text) {
  return timed((host) => {
    for (const line of text.split('\n')) {
      const p = document.createElement('p');
      p.textContent = line;
      host.appendChild(p);
    }
  });
}

/** Reference: the very elements the renderer made, copied natively (the cost of that DOM by itself). */
function timeClone(text) {
  const source = document.createElement('div');
  const root = createRoot(source);
  flushSync(() => root.render(<MarkdownView text={text} />));
  const result = timed((host) => {
    host.appendChild(source.cloneNode(true));
  });
  root.unmount();
  return result;
}

/** The markup the renderer makes of `text`, taken from its container once it is rendered. */
function markupOf(text) {
  const source = document.createElement('div');
  const root = createRoot(source);
  flushSync(() => root.render(<MarkdownView text={text} />));
  const html = source.innerHTML;
  root.unmount();
  return html;
}

/** Reference: that markup inserted by the engine's own parser. */
function timeMarkup(html) {
  return timed((host) => {
    host.innerHTML = html;
  });
}

/** The parse alone (blocks and their inline content), without elements. */
function timeParse(text) {
  const start = performance.now();
  const visit = (blocks) => {
    for (const block of blocks) {
      if (block.kind === 'para' || block.kind === 'heading') parseInline(block.text, 0);
      else if (block.kind === 'quote') visit(block.blocks);
      else if (block.kind === 'list') for (const item of block.items) visit(item.blocks);
      else if (block.kind === 'table') for (const row of [block.head, ...block.rows]) for (const cell of row) parseInline(cell, 0);
    }
  };
  visit(parseBlocks(splitLines(text), 0));
  return performance.now() - start;
}

window.__markdownBench = { timeMarkdown, timePlain, timeLines, timeClone, timeParse, markupOf, timeMarkup };
