import { describe, expect, it } from 'vitest';
import { convertBase64, decodeBase64Text, encodeBase64Text } from './base64Codec';
import { formatJson, minifyJson } from './jsonFormat';
import { convertUrl } from './urlCodec';

describe('formatJson', () => {
  it.each([
    ['   ', 2, { kind: 'empty' }],
    ['42', 2, { kind: 'ok', output: '42' }],
    ['"x"', 4, { kind: 'ok', output: '"x"' }],
    ['{"b":1,"2":2,"a":3,"1":4}', 2, { kind: 'ok', output: '{\n  "1": 4,\n  "2": 2,\n  "b": 1,\n  "a": 3\n}' }],
    ['{"a":1,"a":2,"b":[]}', 4, { kind: 'ok', output: '{\n    "a": 2,\n    "b": []\n}' }],
    ['[1.50, {}, 1e2, "\\u00e9\\u0001"]', 8, { kind: 'ok', output: '[\n        1.5,\n        {},\n        100,\n        "é\\u0001"\n]' }],
  ] as const)('formats %j with indent %d', (input, indent, outcome) => {
    expect(formatJson(input, indent)).toEqual(outcome);
  });

  it('reports the parser message for invalid JSON, and minifies only valid JSON', () => {
    const outcome = formatJson('{"a":}', 2);
    expect(outcome.kind).toBe('invalid');
    expect(outcome.kind === 'invalid' && outcome.message).toMatch(/Unexpected token/);
    expect(minifyJson(' { "a" : [ 1 , 2 ] } ')).toBe('{"a":[1,2]}');
    expect(minifyJson('{nope')).toBeNull();
  });
});

describe('convertUrl', () => {
  it.each([
    ['https://例子.cn/a b?q=1&x=#h', 'encode', true, 'https%3A%2F%2F%E4%BE%8B%E5%AD%90.cn%2Fa%20b%3Fq%3D1%26x%3D%23h'],
    ['https://例子.cn/a b?q=1&x=#h', 'encode', false, 'https://%E4%BE%8B%E5%AD%90.cn/a%20b?q=1&x=#h'],
    ["-_.!~*'()", 'encode', true, "-_.!~*'()"],
    ['%E4%BD%A0%E5%A5%BD+%2F', 'decode', false, '你好+/'],
    ['%4', 'decode', false, null],
    ['%zz', 'decode', false, null],
    ['%C3%28', 'decode', false, null],
    ['\ud800', 'encode', true, null],
  ] as const)('%s %j (full %s)', (input, mode, full, output) => {
    expect(convertUrl(input, mode, full)).toBe(output);
  });
});

describe('Base64 of text', () => {
  it.each([
    ['encode', '你好, 😀', '5L2g5aW9LCDwn5iA'],
    ['encode', 'a\ud800', 'Ye+/vQ=='],
    ['encode', '', ''],
    ['decode', '5L2g5aW9\n LCDw\tn5iA', '你好, 😀'],
    ['decode', 'YWI', 'ab'],
    ['decode', 'YQ==', 'a'],
    ['decode', 'YQ=', null],
    ['decode', 'YWJjZ', null],
    ['decode', 'YW=J', null],
    ['decode', 'YW*J', null],
    ['decode', '77u/aGk=', 'hi'],
    ['decode', '/w==', '\ufffd'],
  ] as const)('%s %j', (mode, input, output) => {
    expect(convertBase64(input, mode)).toBe(output);
  });

  it('round-trips every byte value through text', () => {
    const text = Array.from({ length: 0x800 }, (_, i) => String.fromCodePoint(i + 1)).join('');
    expect(decodeBase64Text(encodeBase64Text(text))).toBe(text);
  });
});
