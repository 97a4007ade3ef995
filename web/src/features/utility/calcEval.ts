// The calculator's expressions, loosest binding first:
//   sum     = product { ("+" | "-") product }
//   product = signed { ("*" | "/" | "%") signed }          "%" is the remainder here
//   signed  = "-" signed | "+" signed | power
//   power   = primary [ "^" signed ]                        right-binding
//   primary = "(" sum ")" | name "(" sum ")" | number [ "%" ]   a "%" after a number divides by 100
// White space is skipped between all elements.

export type CalcProblem =
  | { kind: 'divZero' }
  | { kind: 'bracket' }
  | { kind: 'negSqrt' }
  | { kind: 'fn'; name: string }
  /** `char` is null when the input ended. */
  | { kind: 'char'; position: number; char: string | null }
  | { kind: 'extra'; rest: string }
  | { kind: 'notNumber' };

export type CalcOutcome = { kind: 'empty' } | { kind: 'value'; value: number; text: string } | { kind: 'error'; problem: CalcProblem };

class CalcFailure extends Error {
  constructor(readonly problem: CalcProblem) {
    super(problem.kind);
  }
}

const functions: ReadonlyMap<string, (x: number) => number> = new Map([
  [
    'sqrt',
    (x: number) => {
      if (x < 0) throw new CalcFailure({ kind: 'negSqrt' });
      return Math.sqrt(x);
    },
  ],
  ['abs', Math.abs],
  // Halves go towards positive infinity.
  ['round', Math.round],
  ['floor', Math.floor],
  ['ceil', Math.ceil],
]);

class Parser {
  private at = 0;

  constructor(private readonly text: string) {}

  run(): CalcOutcome {
    this.skipBlanks();
    if (this.at >= this.text.length) return { kind: 'empty' };
    const value = this.sum();
    this.skipBlanks();
    if (this.at < this.text.length) throw new CalcFailure({ kind: 'extra', rest: this.text.slice(this.at).trim() });
    if (!Number.isFinite(value)) throw new CalcFailure({ kind: 'notNumber' });
    return { kind: 'value', value, text: String(value) };
  }

  private peek(): string {
    return this.text[this.at] ?? '';
  }

  private skipBlanks(): void {
    while (/\s/.test(this.peek())) this.at += 1;
  }

  /** Fails on the character where an element was expected, or on the end. */
  private unexpected(): never {
    const char = this.text.codePointAt(this.at);
    const position = Array.from(this.text.slice(0, this.at)).length + 1;
    throw new CalcFailure({ kind: 'char', position, char: char === undefined ? null : String.fromCodePoint(char) });
  }

  private sum(): number {
    let value = this.product();
    for (;;) {
      this.skipBlanks();
      const op = this.peek();
      if (op !== '+' && op !== '-') return value;
      this.at += 1;
      const right = this.product();
      value = op === '+' ? value + right : value - right;
    }
  }

  private product(): number {
    let value = this.signed();
    for (;;) {
      this.skipBlanks();
      const op = this.peek();
      if (op !== '*' && op !== '/' && op !== '%') return value;
      this.at += 1;
      const right = this.signed();
      if (op === '*') {
        value *= right;
        continue;
      }
      if (right === 0) throw new CalcFailure({ kind: 'divZero' });
      value = op === '/' ? value / right : value % right;
    }
  }

  private signed(): number {
    this.skipBlanks();
    const sign = this.peek();
    if (sign === '-') {
      this.at += 1;
      return -this.signed();
    }
    if (sign === '+') {
      this.at += 1;
      return this.signed();
    }
    return this.power();
  }

  private power(): number {
    const base = this.primary();
    this.skipBlanks();
    if (this.peek() !== '^') return base;
    this.at += 1;
    return base ** this.signed();
  }

  private primary(): number {
    this.skipBlanks();
    if (this.peek() === '(') {
      this.at += 1;
      return this.closedSum();
    }
    const name = /^[A-Za-z]+/.exec(this.text.slice(this.at));
    if (name) return this.call(name[0]);
    const number = /^(?:\d+(?:\.\d+)?|\.\d+)/.exec(this.text.slice(this.at));
    if (!number) return this.unexpected();
    this.at += number[0].length;
    let value = Number(number[0]);
    this.skipBlanks();
    if (this.peek() === '%') {
      this.at += 1;
      value /= 100;
    }
    return value;
  }

  /** A sum and the ")" that closes it. */
  private closedSum(): number {
    const value = this.sum();
    this.skipBlanks();
    if (this.peek() !== ')') throw new CalcFailure({ kind: 'bracket' });
    this.at += 1;
    return value;
  }

  private call(written: string): number {
    const name = written.toLowerCase();
    const fn = functions.get(name);
    if (!fn) throw new CalcFailure({ kind: 'fn', name });
    this.at += written.length;
    this.skipBlanks();
    if (this.peek() !== '(') return this.unexpected();
    this.at += 1;
    return fn(this.closedSum());
  }
}

/** Evaluates an expression; a blank one has neither a value nor an error. */
export function evaluateExpression(text: string): CalcOutcome {
  try {
    return new Parser(text).run();
  } catch (failure) {
    if (failure instanceof CalcFailure) return { kind: 'error', problem: failure.problem };
    // Nesting deeper than the engine's stack (a pasted run of thousands of brackets or signs).
    if (failure instanceof RangeError) return { kind: 'error', problem: { kind: 'notNumber' } };
    throw failure;
  }
}
