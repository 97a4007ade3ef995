// Look-ups over one inline text that answer the closer searches without walking the rest of the
// text again for every opener. A search that scans to the end for each of many openers would take
// quadratic time on hostile input (thousands of "[" or "_" that nothing closes); here each answer
// is the one a plain left-to-right scan from the opener would give.
//
// Backslash pairs are the same from wherever a scan starts: a scan only ever enters a run of
// backslashes at its first one, so it pairs them exactly as one pass from the start of the text.

const backslash = 0x5c;
const backtick = 0x60;
const lineBreak = 0x0a;

/** Openers whose closer is searched by `emphasisCloser`. */
export type EmphasisOpener = '*' | '**' | '_' | '__';

function isWordCode(code: number): boolean {
  return (
    (code >= 0x30 && code <= 0x39) ||
    (code >= 0x41 && code <= 0x5a) ||
    (code >= 0x61 && code <= 0x7a) ||
    code === 0x5f ||
    (code >= 0x4e00 && code <= 0x9fa5)
  );
}

/** ASCII letters and digits, "_", and the common CJK ideographs; false past either end. */
export function isWordCharAt(text: string, at: number): boolean {
  return at >= 0 && at < text.length && isWordCode(text.charCodeAt(at));
}

/** The first value of the ascending `values` that is at least `from`, or -1. */
function firstAtLeast(values: readonly number[], from: number): number {
  let low = 0;
  let high = values.length;
  while (low < high) {
    const mid = (low + high) >>> 1;
    if (values[mid] < from) low = mid + 1;
    else high = mid;
  }
  return low < values.length ? values[low] : -1;
}

export class InlineIndex {
  private runStarts: Map<number, number[]> | null = null;
  // Built on first use: most texts are short and hold few marks.
  private brackets: PairMatcher | null = null;
  private parens: PairMatcher | null = null;
  /** Per opener: positions a failed closer search passed; a later search reaching one fails too. */
  private deadEnds: Map<EmphasisOpener, Uint8Array> | null = null;
  /** No "~~" at or after this position. */
  private noTildesFrom = Number.POSITIVE_INFINITY;

  constructor(readonly text: string) {}

  /** Length of the run of backticks at `at`. */
  runLength(at: number): number {
    let end = at;
    while (this.text.charCodeAt(end) === backtick) end += 1;
    return end - at;
  }

  /** Start of the first run of exactly `length` backticks (neither neighbour a backtick) at or after `from`, or -1. */
  closingRun(from: number, length: number): number {
    const starts = this.backtickRuns().get(length);
    return starts ? firstAtLeast(starts, from) : -1;
  }

  /** Position of the "]" that matches the "[" at `at` on the same line, or -1. */
  matchingBracket(at: number): number {
    this.brackets ??= new PairMatcher(this.text, 0x5b, 0x5d);
    return this.brackets.match(at);
  }

  /** Position of the ")" that matches the "(" at `at` on the same line, or -1. */
  matchingParen(at: number): number {
    this.parens ??= new PairMatcher(this.text, 0x28, 0x29);
    return this.parens.match(at);
  }

  /** The next "~~" at or after `from`, or -1. */
  nextTildes(from: number): number {
    if (from >= this.noTildesFrom) return -1;
    const found = this.text.indexOf('~~', from);
    if (found < 0) this.noTildesFrom = from;
    return found;
  }

  /**
   * Where the emphasis `open`, whose content begins at `start`, closes: the first `open` after
   * `start` outside backslash pairs and code spans, for "_" only where no word character follows;
   * -1 when there is none.
   */
  emphasisCloser(open: EmphasisOpener, start: number): number {
    const { text } = this;
    this.deadEnds ??= new Map();
    let dead = this.deadEnds.get(open);
    if (!dead) {
      dead = new Uint8Array(text.length);
      this.deadEnds.set(open, dead);
    }
    // The scan's next step depends only on its position, except at `start`, where a closer
    // would leave the content empty; so `start` itself is never recorded.
    const passed: number[] = [];
    let i = start;
    while (i < text.length) {
      if (i !== start) {
        if (dead[i]) break;
        passed.push(i);
      }
      const code = text.charCodeAt(i);
      if (code === backslash) {
        i += 2;
      } else if (code === backtick) {
        const run = this.runLength(i);
        const close = this.closingRun(i + run, run);
        i = close < 0 ? i + run : close + run;
      } else if (i !== start && text.startsWith(open, i) && !(open[0] === '_' && isWordCharAt(text, i + open.length))) {
        return i;
      } else {
        i += 1;
      }
    }
    for (const at of passed) dead[at] = 1;
    return -1;
  }

  /** Maximal runs of backticks by length, their starts ascending. */
  private backtickRuns(): Map<number, number[]> {
    if (this.runStarts) return this.runStarts;
    const runs = new Map<number, number[]>();
    const { text } = this;
    for (let i = text.indexOf('`'); i >= 0; ) {
      const length = this.runLength(i);
      const starts = runs.get(length);
      if (starts) starts.push(i);
      else runs.set(length, [i]);
      i = text.indexOf('`', i + length);
    }
    this.runStarts = runs;
    return runs;
  }
}

/**
 * Matches an opening character to its closing one on the same line (pairs nest, backslash pairs
 * are skipped). One pass from the asked opener settles every opener it passes, so later questions
 * about them cost nothing and no character is passed twice when the questions come in order.
 */
class PairMatcher {
  private readonly known = new Map<number, number>();

  constructor(
    private readonly text: string,
    private readonly open: number,
    private readonly close: number,
  ) {}

  /** The position of the closer matching the opener at `at`, or -1. */
  match(at: number): number {
    const known = this.known.get(at);
    if (known !== undefined) return known;
    const { text } = this;
    const stack: number[] = [];
    let i = at;
    for (; i < text.length; i += 1) {
      const code = text.charCodeAt(i);
      if (code === lineBreak) break;
      if (code === backslash) {
        // A backslash before a line break pairs with nothing: the line break still ends the line.
        if (text.charCodeAt(i + 1) !== lineBreak) i += 1;
      } else if (code === this.open) {
        stack.push(i);
      } else if (code === this.close) {
        const opener = stack.pop() as number;
        this.known.set(opener, i);
        if (opener === at) return i;
      }
    }
    for (const opener of stack) this.known.set(opener, -1);
    return -1;
  }
}
