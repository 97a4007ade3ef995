import {
  closesFence,
  fenceOpening,
  headingLine,
  indentWidth,
  isBlankLine,
  isThematicBreak,
  listMarker,
  quoteContent,
  stripIndent,
  taskBox,
} from './linePatterns';

/** Deeper quotes, lists and inline marks than this are shown as plain text. */
export const markdownDepthLimit = 8;

export type Align = 'left' | 'right' | 'center' | 'none';

export interface ListItem {
  blocks: Block[];
  /** true or false for a task item, null for a plain one. */
  checked: boolean | null;
}

export type Block =
  | { kind: 'code'; lang: string; code: string }
  | { kind: 'heading'; level: number; text: string }
  | { kind: 'hr' }
  | { kind: 'quote'; blocks: Block[] }
  | { kind: 'list'; ordered: boolean; start: number; items: ListItem[] }
  | { kind: 'table'; head: string[]; align: Align[]; rows: string[][] }
  | { kind: 'para'; text: string };

/** Line endings CR LF and CR become LF; then the lines. */
export function splitLines(text: string): string[] {
  return text.replace(/\r\n?/g, '\n').split('\n');
}

/** Cells of a table row; a backslash keeps the character after it in the cell. */
export function splitTableRow(line: string): string[] {
  let row = line.trim();
  if (row.startsWith('|')) row = row.slice(1);
  if (row.endsWith('|') && !row.endsWith('\\|')) row = row.slice(0, -1);
  const cells: string[] = [];
  let cellStart = 0;
  for (let i = 0; i < row.length; i += 1) {
    if (row[i] === '\\') i += 1;
    else if (row[i] === '|') {
      cells.push(row.slice(cellStart, i));
      cellStart = i + 1;
    }
  }
  cells.push(row.slice(cellStart));
  return cells.map((cell) => cell.trim());
}

const separatorCell = /^:?-+:?$/;

export function isTableSeparator(line: string | undefined): boolean {
  if (line === undefined || !line.includes('|')) return false;
  return splitTableRow(line).every((cell) => separatorCell.test(cell));
}

function alignOf(cell: string): Align {
  const left = cell.startsWith(':');
  const right = cell.endsWith(':');
  if (left && right) return 'center';
  if (right) return 'right';
  return left ? 'left' : 'none';
}

function startsTable(line: string, next: string | undefined): boolean {
  return line.includes('|') && isTableSeparator(next);
}

function isListStart(line: string): boolean {
  return indentWidth(line) <= 3 && listMarker(line) !== null;
}

export function interruptsParagraph(line: string, next: string | undefined): boolean {
  return (
    fenceOpening(line) !== null ||
    headingLine(line) !== null ||
    isThematicBreak(line) ||
    quoteContent(line) !== null ||
    isListStart(line) ||
    startsTable(line, next)
  );
}

/** Blocks of `lines`; below the depth limit everything is one paragraph. */
export function parseBlocks(lines: readonly string[], depth: number): Block[] {
  if (depth > markdownDepthLimit) return lines.length === 0 ? [] : [{ kind: 'para', text: lines.join('\n') }];
  const blocks: Block[] = [];
  let i = 0;
  while (i < lines.length) {
    const line = lines[i];
    if (isBlankLine(line)) {
      i += 1;
      continue;
    }

    const fence = fenceOpening(line);
    if (fence) {
      const body: string[] = [];
      i += 1;
      while (i < lines.length && !closesFence(lines[i], fence)) body.push(lines[i++]);
      i += 1;
      blocks.push({ kind: 'code', lang: fence.info, code: body.join('\n') });
      continue;
    }

    const heading = headingLine(line);
    if (heading) {
      blocks.push({ kind: 'heading', level: heading.level, text: heading.text });
      i += 1;
      continue;
    }

    if (isThematicBreak(line)) {
      blocks.push({ kind: 'hr' });
      i += 1;
      continue;
    }

    if (quoteContent(line) !== null) {
      const content: string[] = [];
      let quoted = quoteContent(line);
      while (quoted !== null) {
        content.push(quoted);
        i += 1;
        quoted = i < lines.length ? quoteContent(lines[i]) : null;
      }
      blocks.push({ kind: 'quote', blocks: parseBlocks(content, depth + 1) });
      continue;
    }

    if (startsTable(line, lines[i + 1])) {
      const table = parseTable(lines, i);
      if (table) {
        blocks.push(table.block);
        i = table.next;
        continue;
      }
    }

    if (isListStart(line)) {
      const list = parseList(lines, i, depth);
      blocks.push(list.block);
      i = list.next;
      continue;
    }

    const para = [line];
    i += 1;
    while (i < lines.length && !isBlankLine(lines[i]) && !interruptsParagraph(lines[i], lines[i + 1])) para.push(lines[i++]);
    blocks.push({ kind: 'para', text: para.join('\n') });
  }
  return blocks;
}

/** A table whose head is at `first`, when head and separator have as many cells. */
function parseTable(lines: readonly string[], first: number): { block: Block; next: number } | null {
  const head = splitTableRow(lines[first]);
  const separator = splitTableRow(lines[first + 1]);
  if (head.length !== separator.length) return null;
  const rows: string[][] = [];
  let i = first + 2;
  while (i < lines.length && !isBlankLine(lines[i]) && lines[i].includes('|')) {
    const cells = splitTableRow(lines[i]).slice(0, head.length);
    while (cells.length < head.length) cells.push('');
    rows.push(cells);
    i += 1;
  }
  return { block: { kind: 'table', head, align: separator.map(alignOf), rows }, next: i };
}

interface OpenItem {
  lines: string[];
  checked: boolean | null;
  contentIndent: number;
}

/** The list that begins at line `first` (a marker line), and the line after it. */
export function parseList(lines: readonly string[], first: number, depth: number): { block: Block; next: number } {
  const firstMarker = listMarker(lines[first]);
  if (!firstMarker) throw new Error('parseList: no list marker on the first line');
  const baseIndent = indentWidth(lines[first]);
  const { ordered, start } = firstMarker;
  const items: OpenItem[] = [];
  let open: OpenItem | null = null;
  let i = first;
  while (i < lines.length) {
    const line = lines[i];
    if (isBlankLine(line)) {
      let next = i + 1;
      while (next < lines.length && isBlankLine(lines[next])) next += 1;
      if (open && next < lines.length && indentWidth(lines[next]) > baseIndent) {
        open.lines.push('');
        i = next;
        continue;
      }
      break;
    }
    const indent = indentWidth(line);
    const marker = indent === baseIndent ? listMarker(line) : null;
    if (marker && marker.ordered === ordered) {
      const text = line.slice(marker.width);
      const box = taskBox(text);
      open = { lines: [box ? box.rest : text], checked: box ? box.checked : null, contentIndent: marker.width };
      items.push(open);
    } else if (open && indent > baseIndent) {
      open.lines.push(stripIndent(line, open.contentIndent));
    } else {
      break;
    }
    i += 1;
  }
  return {
    block: {
      kind: 'list',
      ordered,
      start,
      items: items.map((item) => ({ blocks: parseBlocks(item.lines, depth + 1), checked: item.checked })),
    },
    next: i,
  };
}
