import { markdownDepthLimit } from './blocks';
import { InlineIndex, isWordCharAt, type EmphasisOpener } from './inlineIndex';

export type InlineNode =
  | { kind: 'text'; text: string }
  | { kind: 'break' }
  | { kind: 'code'; code: string }
  | { kind: 'link'; url: string; children: InlineNode[] }
  | { kind: 'strong' | 'em' | 'del'; children: InlineNode[] };

export interface ParsedLink {
  label: string;
  url: string;
  /** Position after the closing ")". */
  end: number;
}

/** Only these schemes become links: anything else could run script or reach local files. */
export function isSafeUrl(url: string): boolean {
  return /^(?:https?:\/\/|mailto:)/i.test(url);
}

/** The link whose label opens at `at` ("["), or null. */
export function parseLinkAt(index: InlineIndex, at: number): ParsedLink | null {
  const { text } = index;
  const labelEnd = index.matchingBracket(at);
  if (labelEnd < 0 || text[labelEnd + 1] !== '(') return null;
  const destEnd = index.matchingParen(labelEnd + 1);
  if (destEnd < 0) return null;
  let dest = text.slice(labelEnd + 2, destEnd).trim();
  if (dest.length >= 2 && dest.startsWith('<') && dest.endsWith('>')) dest = dest.slice(1, -1).trim();
  return { label: text.slice(at + 1, labelEnd), url: dest.split(/[ \t]/)[0], end: destEnd + 1 };
}

interface ParsedEmphasis {
  node: InlineNode;
  end: number;
}

/** Strike-through, strong or emphasis opened at `at`, its content parsed one level deeper; null when nothing closes it. */
export function parseEmphasisAt(index: InlineIndex, at: number, depth: number): ParsedEmphasis | null {
  const { text } = index;
  const mark = text[at];
  if (mark === '~') {
    if (text[at + 1] !== '~') return null;
    const close = index.nextTildes(at + 2);
    if (close <= at + 2) return null;
    return { node: { kind: 'del', children: parseInline(text.slice(at + 2, close), depth + 1) }, end: close + 2 };
  }
  if (mark !== '*' && mark !== '_') return null;
  if (mark === '_' && isWordCharAt(text, at - 1)) return null;
  const open: EmphasisOpener = text[at + 1] === mark ? (mark === '*' ? '**' : '__') : mark;
  const start = at + open.length;
  const close = index.emphasisCloser(open, start);
  if (close < 0) return null;
  const children = parseInline(text.slice(start, close), depth + 1);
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

/** What one opener at a position gives: its nodes and the position after it. */
interface Step {
  nodes: InlineNode[];
  end: number;
}

const plain = (text: string): InlineNode => ({ kind: 'text', text });

/** The nodes of the construct at `at`, or null when the character there is plain. */
function stepAt(index: InlineIndex, at: number, depth: number): Step | null {
  const { text } = index;
  const c = text[at];
  if (c === '\\') return at + 1 < text.length ? { nodes: [plain(text[at + 1])], end: at + 2 } : null;
  if (c === '\n') return { nodes: [{ kind: 'break' }], end: at + 1 };
  if (c === '`') {
    const run = index.runLength(at);
    const close = index.closingRun(at + run, run);
    if (close < 0) return { nodes: [plain(text.slice(at, at + run))], end: at + run };
    return { nodes: [{ kind: 'code', code: text.slice(at + run, close) }], end: close + run };
  }
  if (c === '!') {
    const link = text[at + 1] === '[' ? parseLinkAt(index, at + 1) : null;
    if (!link) return null;
    const shown = link.label.trim() || link.url;
    if (!isSafeUrl(link.url)) return { nodes: [plain(shown)], end: link.end };
    return { nodes: [{ kind: 'link', url: link.url, children: [plain(shown)] }], end: link.end };
  }
  if (c === '[') {
    const link = parseLinkAt(index, at);
    if (!link) return null;
    if (isSafeUrl(link.url)) return { nodes: [{ kind: 'link', url: link.url, children: parseInline(link.label, depth + 1) }], end: link.end };
    if (link.label.trim()) return { nodes: parseInline(link.label, depth + 1), end: link.end };
    return { nodes: [plain(text.slice(at, link.end))], end: link.end };
  }
  const emphasis = parseEmphasisAt(index, at, depth);
  return emphasis && { nodes: [emphasis.node], end: emphasis.end };
}

/** The first position at or after `from` whose character may begin something other than plain text. */
function nextMayOpen(text: string, from: number): number {
  for (let i = from; i < text.length; i += 1) {
    switch (text.charCodeAt(i)) {
      case 0x5c: // \\
      case 0x0a: // line break
      case 0x60: // `
      case 0x21: // !
      case 0x5b: // [
      case 0x2a: // *
      case 0x5f: // _
      case 0x7e: // ~
        return i;
    }
  }
  return text.length;
}

/** The inline content of `text`; below the depth limit it is plain text. */
export function parseInline(text: string, depth: number): InlineNode[] {
  if (depth > markdownDepthLimit) return text ? [plain(text)] : [];
  const first = nextMayOpen(text, 0);
  if (first === text.length) return text ? [plain(text)] : [];
  const index = new InlineIndex(text);
  const out = new NodeList();
  let plainFrom = 0;
  for (let at = first; at < text.length; ) {
    const step = stepAt(index, at, depth);
    if (!step) {
      at = nextMayOpen(text, at + 1);
      continue;
    }
    if (at > plainFrom) out.text(text.slice(plainFrom, at));
    for (const node of step.nodes) {
      if (node.kind === 'text') out.text(node.text);
      else out.push(node);
    }
    plainFrom = step.end;
    at = nextMayOpen(text, step.end);
  }
  if (text.length > plainFrom) out.text(text.slice(plainFrom));
  return out.done();
}
