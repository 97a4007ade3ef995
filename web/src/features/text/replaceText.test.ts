import { describe, expect, it } from 'vitest';
import { replaceText, type ReplaceOptions } from './replaceText';

const plain: ReplaceOptions = { useRegex: false, caseSensitive: true };
const regex: ReplaceOptions = { useRegex: true, caseSensitive: true };

describe('replaceText', () => {
  it.each<[string, string, string, string, ReplaceOptions, string, number]>([
    ['plain text matches literally', 'a.*b a.b a..b', '.*', '-', plain, 'a-b a.b a..b', 1],
    ['the whole-match pattern doubles every match (plain)', 'cat Cat', 'cat', '$&$&', plain, 'catcat Cat', 1],
    ['the whole-match pattern doubles every match (regex)', 'ab12cd3', '\\d', '$&$&', regex, 'ab1122cd33', 3],
    ['match case off', 'Cat cat CAT', 'cat', 'dog', { useRegex: false, caseSensitive: false }, 'dog dog dog', 3],
    ['groups and dollar signs', 'ann@home bob@work', '(\\w+)@(\\w+)', '$2:$1 $$', regex, 'home:ann $ work:bob $', 2],
    ['an empty replacement deletes', 'a1b22c', '\\d+', '', regex, 'abc', 2],
    ['empty matches count', 'abc', 'x*', '-', regex, '-a-b-c-', 4],
    ['an empty find text changes nothing', 'abc', '', 'x', regex, 'abc', 0],
    ['an empty input stays empty', '', 'a', 'x', plain, '', 0],
  ])('%s', (_name, input, find, replacement, options, result, count) => {
    expect(replaceText(input, find, replacement, options)).toEqual({ result, count });
  });

  it('keeps the input and gives the engine reason for a bad pattern', () => {
    const outcome = replaceText('a(b', '(b', 'x', regex);
    expect(outcome.result).toBe('a(b');
    expect(outcome.count).toBe(0);
    expect(outcome.error).toMatch(/unterminated group/i);
    expect(outcome.error).not.toMatch(/^Invalid regular expression/);
  });
});
