import { describe, expect, it } from 'vitest';
import { markdownDepthLimit } from './blocks';
import { isSafeUrl, parseInline, type InlineNode, type ParsedLink } from './inline';

// The closer searches answer from look-ups built once per text. This reference walks the rest of
// the text for every opener, as plainly as the rules read; both must give the same nodes.

/** ASCII letters and digits, "_", and the common CJK ideographs. */
function isWordChar(c: string | undefined): boolean {
  if (c === undefined) return false;
  return /[A-Za-z0-9_\u4e00-\u9fa5]/.test(c);
}

/** Length of the run of backticks at `at`. */
function runLength(text: string, at: number): number {
  let end = at;
  while (text[end] === '`') end += 1;
  return end - at;
}

/** Start of the first run of exactly `length` backticks at or after `from`, or -1. */
function closingRun(text: string, from: number, length: number): number {
  let i = from;
  while (i < text.length) {
    if (text[i] !== '`') {
      i += 1;
      continue;
    }
    const run = runLength(text, i);
    if (run === length) return i;
    i += run;
  }
  return -1;
}

/** Position of the bracket matching the opener at `at` ("[" or "("), or -1 at a line break or the end. */
function matchingBracket(text: string, at: number, open: string, close: string): number {
  let depth = 0;
  for (let i = at; i < text.length; i += 1) {
    const c = text[i];
    if (c === '\n') return -1;
    if (c === '\\') {
      if (text[i + 1] === '\n') return -1;
      i += 1;
    } else if (c === open) depth += 1;
    else if (c === close) {
      depth -= 1;
      if (depth === 0) return i;
    }
  }
  return -1;
}

/** The link whose label opens at `at` ("["), or null. */
function parseLinkAt(text: string, at: number): ParsedLink | null {
  const labelEnd = matchingBracket(text, at, '[', ']');
  if (labelEnd < 0 || text[labelEnd + 1] !== '(') return null;
  const destEnd = matchingBracket(text, labelEnd + 1, '(', ')');
  if (destEnd < 0) return null;
  let dest = text.slice(labelEnd + 2, destEnd).trim();
  if (dest.length >= 2 && dest.startsWith('<') && dest.endsWith('>')) dest = dest.slice(1, -1).trim();
  return { label: text.slice(at + 1, labelEnd), url: dest.split(/[ \t]/)[0], end: destEnd + 1 };
}

/** Where the emphasis opened by `open` at `start - open.length` closes, or -1. */
function emphasisCloser(text: string, open: string, start: number): number {
  let i = start;
  while (i < text.length) {
    const c = text[i];
    if (c === '\\') {
      i += 2;
      continue;
    }
    if (c === '`') {
      const run = runLength(text, i);
      const close = closingRun(text, i + run, run);
      i = close < 0 ? i + run : close + run;
      continue;
    }
    if (i !== start && text.startsWith(open, i) && !(open[0] === '_' && isWordChar(text[i + open.length]))) return i;
    i += 1;
  }
  return -1;
}

interface ParsedEmphasis {
  node: InlineNode;
  end: number;
}

function parseEmphasisAt(text: string, at: number, depth: number): ParsedEmphasis | null {
  const mark = text[at];
  if (mark === '~') {
    if (text[at + 1] !== '~') return null;
    const close = text.indexOf('~~', at + 2);
    if (close <= at + 2) return null;
    return { node: { kind: 'del', children: referenceInline(text.slice(at + 2, close), depth + 1) }, end: close + 2 };
  }
  if (mark === '_' && isWordChar(text[at - 1])) return null;
  const open = text[at + 1] === mark ? mark + mark : mark;
  const start = at + open.length;
  const close = emphasisCloser(text, open, start);
  if (close < 0) return null;
  const children = referenceInline(text.slice(start, close), depth + 1);
  return { node: { kind: open.length === 2 ? 'strong' : 'em', children }, end: close + open.length };
}

/** Collects the nodes, joining neighbouring plain text into one node. */
class NodeList {
  readonly nodes: InlineNode[] = [];
  private plain = '';

  text(value: string): void {
    this.plain += value;
  }

  push(node: InlineNode): void {
    this.flush();
    this.nodes.push(node);
  }

  done(): InlineNode[] {
    this.flush();
    return this.nodes;
  }

  private flush(): void {
    if (this.plain) this.nodes.push({ kind: 'text', text: this.plain });
    this.plain = '';
  }
}

/** The inline content of `text`; below the depth limit it is plain text. */
function referenceInline(text: string, depth: number): InlineNode[] {
  if (depth > markdownDepthLimit) return text ? [{ kind: 'text', text }] : [];
  const out = new NodeList();
  let i = 0;
  let plainFrom = 0;
  const flushPlain = (to: number) => {
    if (to > plainFrom) out.text(text.slice(plainFrom, to));
  };
  while (i < text.length) {
    const c = text[i];
    let next = -1;
    if (c === '\\' && i + 1 < text.length) {
      flushPlain(i);
      out.text(text[i + 1]);
      next = i + 2;
    } else if (c === '\n') {
      flushPlain(i);
      out.push({ kind: 'break' });
      next = i + 1;
    } else if (c === '`') {
      const run = runLength(text, i);
      const close = closingRun(text, i + run, run);
      flushPlain(i);
      if (close < 0) out.text(text.slice(i, i + run));
      else out.push({ kind: 'code', code: text.slice(i + run, close) });
      next = close < 0 ? i + run : close + run;
    } else if (c === '!' && text[i + 1] === '[') {
      const link = parseLinkAt(text, i + 1);
      if (link) {
        flushPlain(i);
        const shown = link.label.trim() || link.url;
        if (isSafeUrl(link.url)) out.push({ kind: 'link', url: link.url, children: shown ? [{ kind: 'text', text: shown }] : [] });
        else out.text(shown);
        next = link.end;
      }
    } else if (c === '[') {
      const link = parseLinkAt(text, i);
      if (link) {
        flushPlain(i);
        if (isSafeUrl(link.url)) out.push({ kind: 'link', url: link.url, children: referenceInline(link.label, depth + 1) });
        else if (link.label.trim()) for (const node of referenceInline(link.label, depth + 1)) pushNode(out, node);
        else out.text(text.slice(i, link.end));
        next = link.end;
      }
    } else if (c === '*' || c === '_' || c === '~') {
      const emphasis = parseEmphasisAt(text, i, depth);
      if (emphasis) {
        flushPlain(i);
        out.push(emphasis.node);
        next = emphasis.end;
      }
    }
    if (next < 0) {
      i += 1;
    } else {
      i = next;
      plainFrom = next;
    }
  }
  flushPlain(text.length);
  return out.done();
}

function pushNode(out: NodeList, node: InlineNode): void {
  if (node.kind === 'text') out.text(node.text);
  else out.push(node);
}

/** A small seeded generator (mulberry32). */
function seeded(seed: number): () => number {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const pieces = [
  ...['*', '**', '_', '__', '~', '~~', '`', '``', '[', ']', '(', ')', '!', '\\', '\n', ' ', ' ', 'a', 'b1', '中', '<', '>'],
  ...['[a', '![', '](', '](https://e.c', '](mailto:m', '](javascript:x', ')', ' "t")', '<https://e.c>'],
];

function randomText(random: () => number, count: number): string {
  let text = '';
  for (let k = 0; k < count; k += 1) text += pieces[Math.floor(random() * pieces.length)];
  return text;
}

describe('parseInline', () => {
  // Thousands of cases: a second on an idle machine, far more on a busy one.
  it('gives the nodes of a plain scan for every opener on random mixes of marks', { timeout: 60_000 }, () => {
    const random = seeded(7);
    for (let round = 0; round < 4000; round += 1) {
      const text = randomText(random, 1 + Math.floor(random() * (round % 10 === 0 ? 200 : 30)));
      const depth = Math.floor(random() * (markdownDepthLimit + 2));
      expect(parseInline(text, depth), JSON.stringify(text)).toEqual(referenceInline(text, depth));
    }
  });

});
