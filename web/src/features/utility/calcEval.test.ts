import { describe, expect, it } from 'vitest';
import { evaluateExpression, type CalcProblem } from './calcEval';

describe('the calculator', () => {
  it.each([
    ['1 + 2 * 3', '7'],
    ['(1 + 2) * 3', '9'],
    ['10 - 4 - 3', '3'],
    ['2 ^ 3 ^ 2', '512'],
    ['-2^2', '-4'],
    ['2^-1', '0.5'],
    ['(-2)^2', '4'],
    ['- -3', '3'],
    ['+4', '4'],
    ['50%', '0.5'],
    ['200 * 5 %', '10'],
    ['(10)%3', '1'],
    ['(-7)%3', '-1'],
    ['8 / 4 / 2', '1'],
    ['.5 + 1.25', '1.75'],
    ['0.1 + 0.2', '0.30000000000000004'],
    ['SQRT(16) + abs(-3)', '7'],
    ['round(-2.5)', '-2'],
    ['round (2.5)', '3'],
    ['floor(-1.5) + ceil(1.2)', '0'],
    ['10^21', '1e+21'],
    ['10^20', '100000000000000000000'],
    ['1/10^7', '1e-7'],
  ])('%s = %s', (expression, text) => {
    expect(evaluateExpression(expression)).toMatchObject({ kind: 'value', text });
  });

  it.each<[string, CalcProblem]>([
    ['1/0', { kind: 'divZero' }],
    ['(1)%0', { kind: 'divZero' }],
    ['1%0', { kind: 'extra', rest: '0' }],
    ['10%3', { kind: 'extra', rest: '3' }],
    ['2 3', { kind: 'extra', rest: '3' }],
    ['1)', { kind: 'extra', rest: ')' }],
    ['sqrt(-1)', { kind: 'negSqrt' }],
    ['Foo(2)', { kind: 'fn', name: 'foo' }],
    ['pi', { kind: 'fn', name: 'pi' }],
    ['(', { kind: 'char', position: 2, char: null }],
    ['(1 + 2', { kind: 'bracket' }],
    ['sqrt(4', { kind: 'bracket' }],
    ['sqrt 4', { kind: 'char', position: 6, char: '4' }],
    ['1 + * 2', { kind: 'char', position: 5, char: '*' }],
    ['\u22123', { kind: 'char', position: 1, char: '\u2212' }],
    ['😀 + 1 + x', { kind: 'char', position: 1, char: '😀' }],
    ['1 + 😀', { kind: 'char', position: 5, char: '😀' }],
    ['2 *', { kind: 'char', position: 4, char: null }],
    ['10^400', { kind: 'notNumber' }],
    ['(0-8)^(1/3)', { kind: 'notNumber' }],
    ['('.repeat(20000), { kind: 'notNumber' }],
  ])('%s fails', (expression, problem) => {
    expect(evaluateExpression(expression)).toEqual({ kind: 'error', problem });
  });

  it('has neither value nor error for a blank expression', () => {
    expect(evaluateExpression('  ')).toEqual({ kind: 'empty' });
  });
});
