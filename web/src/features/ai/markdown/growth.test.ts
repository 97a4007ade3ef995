import { afterEach, describe, expect, it, vi } from 'vitest';
import { parseBlocks, splitLines, type Block } from './blocks';
import { parseInline } from './inline';

// The renderer's work grows with its input, not faster: twice the input costs at most a little
// more than twice the work. Work is counted, never timed: the lines the block parser reads, and
// the characters the inline parser looks at.

/** Lines that count every read of one of them. */
function countingLines(lines: string[]): { lines: readonly string[]; reads: () => number } {
  let reads = 0;
  const proxy = new Proxy(lines, {
    get(target, key, receiver) {
      if (typeof key === 'string' && /^\d+$/.test(key)) reads += 1;
      return Reflect.get(target, key, receiver) as unknown;
    },
  });
  return { lines: proxy, reads: () => reads };
}

function lineReads(text: string): { reads: number; blocks: Block[] } {
  const counted = countingLines(splitLines(text));
  const blocks = parseBlocks(counted.lines, 0);
  return { reads: counted.reads(), blocks };
}

const times = (n: number, line: (k: number) => string) => Array.from({ length: n }, (_, k) => line(k)).join('\n');

describe('the block parser', () => {
  it.each([
    ['a table', (n: number) => `| a | b | c |\n|--:|:--|:-:|\n${times(n, (k) => `| ${k} | **x${k}** | \\| y |`)}`],
    ['a table with short and long rows', (n: number) => `a|b|c\n-|-|-\n${times(n, (k) => (k % 2 ? `| ${k} |` : `${k}|1|2|3|4`))}`],
    ['a paragraph of lines holding pipes', (n: number) => times(n, (k) => `a | b ${k}`)],
    ['lines that look like a table head over a separator of another width', (n: number) => times(n, (k) => (k % 2 ? '|-|-|-|' : '| a | b |'))],
    ['a list with nested items and continuations', (n: number) => times(n, (k) => `- item ${k}\n  more\n  - nested\n    1. deeper`)],
    ['a loose list', (n: number) => times(n, (k) => `${k + 1}. item\n\n   continued\n`)],
    ['quotes in quotes', (n: number) => times(n, (k) => `> > > quoted ${k}`)],
    ['a long code block', (n: number) => `\`\`\`ts\n${times(n, (k) => `const a${k} = ${k};`)}\n\`\`\``],
    ['lists nested deeper than the limit', (n: number) => times(n, (k) => `${'  '.repeat(k % 12)}- level ${k % 12}`)],
    ['blank lines after a list item', (n: number) => `- item\n${'\n'.repeat(n)}  deeper`],
  ])('reads each line a bounded number of times: %s', (_, make) => {
    const small = lineReads(make(500));
    const large = lineReads(make(1000));
    expect(large.blocks.length).toBeGreaterThan(0);
    expect(large.reads).toBeLessThanOrEqual(2.1 * small.reads);
  });
});

describe('the inline parser', () => {
  afterEach(() => {
    vi.restoreAllMocks();
  });

  /** Characters looked at while parsing `text`: reads by position and the spans searched. */
  function charactersRead(text: string): number {
    let read = 0;
    // The originals, taken as plain functions before they are replaced.
    const charCodeAt = Reflect.get<typeof String.prototype, 'charCodeAt'>(String.prototype, 'charCodeAt');
    const indexOf = Reflect.get<typeof String.prototype, 'indexOf'>(String.prototype, 'indexOf');
    const startsWith = Reflect.get<typeof String.prototype, 'startsWith'>(String.prototype, 'startsWith');
    vi.spyOn(String.prototype, 'charCodeAt').mockImplementation(function (this: string, at: number) {
      read += 1;
      return charCodeAt.call(this, at);
    });
    vi.spyOn(String.prototype, 'indexOf').mockImplementation(function (this: string, search: string, from?: number) {
      const found = indexOf.call(this, search, from);
      read += (found < 0 ? this.length : found + search.length) - (from ?? 0);
      return found;
    });
    vi.spyOn(String.prototype, 'startsWith').mockImplementation(function (this: string, search: string, at?: number) {
      read += search.length;
      return startsWith.call(this, search, at);
    });
    try {
      parseInline(text, 0);
    } finally {
      vi.restoreAllMocks();
    }
    return read;
  }

  const units = [
    ['plain words', 'plain words and numbers 12345 '],
    ['openers nothing closes', '* ** _ __ [ ` `` ![ [a]( ( ~~ '],
    ['brackets', '[a '],
    ['underscores after blanks', ' _a'],
    ['links without an end', '[a](b '],
    ['emphasis that closes', '*a* **b** _c_ ~~d~~ `e` '],
    ['links that close', '[a](https://e.com/x) '],
    ['escapes', '\\* \\_ \\[ \\` '],
    ['growing backtick runs', '` `` ``` '],
    ['line breaks', 'a line\n'],
  ] as const;

  it.each(units)('looks at each character a bounded number of times: %s', (_, unit) => {
    const small = charactersRead(unit.repeat(400));
    const large = charactersRead(unit.repeat(800));
    expect(large).toBeLessThanOrEqual(2.1 * small + 100);
  });
});
