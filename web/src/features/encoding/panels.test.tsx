import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang, startLang } from '../../host/lang';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../testing/fakeBridge';
import { cleanup, click, render, settle, textOf, typeInto } from '../../testing/render';
import { setPendingText, takePendingText } from '../../tools/handoff';
import { Base64Panel } from './Base64Panel';
import { ColorPanel } from './ColorPanel';
import { JsonPanel } from './JsonPanel';
import { PasswordPanel } from './PasswordPanel';
import { TimestampPanel } from './TimestampPanel';
import { UrlPanel } from './UrlPanel';

let bridge: FakeBridge;
let pageWrites: string[];

beforeEach(() => {
  localStorage.clear();
  bridge = installFakeBridge().answer('set_lang', null);
  startLang();
  setLang('en');
  pageWrites = [];
  vi.stubGlobal('isSecureContext', true);
  Object.defineProperty(navigator, 'clipboard', {
    value: {
      writeText: (text: string) => {
        pageWrites.push(text);
        return Promise.resolve();
      },
    },
    configurable: true,
  });
  Object.defineProperty(document, 'execCommand', {
    value: (command: string) => {
      pageWrites.push(`command:${command}`);
      return true;
    },
    configurable: true,
  });
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
  takePendingText();
  vi.useRealTimers();
  vi.unstubAllGlobals();
  Reflect.deleteProperty(navigator, 'clipboard');
  Reflect.deleteProperty(document, 'execCommand');
});

const areas = (root: HTMLElement) => Array.from(root.querySelectorAll('textarea'));
const buttonNamed = (root: HTMLElement, name: string) =>
  Array.from(root.querySelectorAll('button')).find((button) => textOf(button) === name) ?? null;
const notices = (root: HTMLElement) => Array.from(root.querySelectorAll('.notice'), (notice) => [notice.className, textOf(notice)]);

describe('PasswordPanel', () => {
  const shown = (root: HTMLElement) => textOf(root.querySelector('output'));

  it('copies only through the program, and marks only a write that answered true', async () => {
    const answers: unknown[] = [false, 'yes', true];
    bridge.respond('clipboard_copy', () => answers.shift());
    const { container } = render(<PasswordPanel />);
    const password = shown(container);
    expect(password).toMatch(/^[a-km-np-zA-HJ-NP-Z2-9]{16}$/);

    for (const marked of [false, false, true]) {
      click(buttonNamed(container, 'Copy password') ?? buttonNamed(container, 'Copied'));
      await settle();
      expect(buttonNamed(container, 'Copied') !== null).toBe(marked);
    }
    expect(bridge.callsOf('clipboard_copy')).toEqual([{ text: password }, { text: password }, { text: password }]);
    expect(pageWrites).toEqual([]);
  });

  it('has no fallback when the program cannot copy', async () => {
    bridge.fail('clipboard_copy', 'no clipboard');
    const { container } = render(<PasswordPanel />);
    click(buttonNamed(container, 'Copy password'));
    await settle();
    expect(buttonNamed(container, 'Copied')).toBeNull();
    expect(pageWrites).toEqual([]);
  });

  it('makes a new password on each change of length or class, and clamps a typed length', () => {
    const { container } = render(<PasswordPanel />);
    const seen = [shown(container)];
    const number = container.querySelector<HTMLInputElement>('input[type="number"]') as HTMLInputElement;
    typeInto(number, '8');
    seen.push(shown(container));
    expect(seen[1]).toHaveLength(8);
    typeInto(number, '');
    expect(shown(container)).toBe(seen[1]);
    typeInto(number, '300');
    expect(shown(container)).toHaveLength(64);
    act(() => {
      number.dispatchEvent(new FocusEvent('focusout', { bubbles: true }));
    });
    expect(number.value).toBe('64');
    click(container.querySelectorAll('input[type="checkbox"]')[2]);
    expect(shown(container)).toMatch(/[!@#$%^&*()\-_=+[\]{};:,.?]/);
    const before = shown(container);
    click(buttonNamed(container, 'Regenerate'));
    expect(shown(container)).not.toBe(before);
  });
});

describe('JsonPanel', () => {
  it('formats, marks valid or invalid, and minifies only valid JSON', () => {
    setPendingText('{"b": [1, 2], "a": {}}');
    const { container } = render(<JsonPanel />);
    const [input, output] = areas(container);
    expect(output.value).toBe('{\n  "b": [\n    1,\n    2\n  ],\n  "a": {}\n}');
    expect(notices(container)).toEqual([['notice is-ok', 'Valid JSON']]);
    expect(textOf(container.querySelector('.hint'))).toBe('22 chars');

    click(buttonNamed(container, 'Minify to one line'));
    expect(input.value).toBe('{"b":[1,2],"a":{}}');
    expect(output.value).toBe('{\n  "b": [\n    1,\n    2\n  ],\n  "a": {}\n}');

    typeInto(input, '{"a": }');
    expect(output.value).toBe('');
    expect(notices(container)[0][1]).toMatch(/^Invalid JSON: /);
    click(buttonNamed(container, 'Minify to one line'));
    expect(input.value).toBe('{"a": }');

    typeInto(input, '   ');
    expect(notices(container)).toEqual([]);
  });
});

describe('UrlPanel and Base64Panel', () => {
  it('switch modes and show a decode failure', () => {
    const url = render(<UrlPanel />).container;
    const [urlIn, urlOut] = areas(url);
    typeInto(urlIn, 'a b/c');
    expect(urlOut.value).toBe('a%20b%2Fc');
    click(url.querySelector('input[type="checkbox"]'));
    expect(urlOut.value).toBe('a%20b/c');
    click(url.querySelectorAll('input[type="radio"]')[1]);
    expect(url.querySelector('input[type="checkbox"]')).toBeNull();
    expect(urlOut.value).toBe('a b/c');
    typeInto(urlIn, '100%');
    expect(urlOut.value).toBe('');
    expect(notices(url)).toEqual([['notice is-error', 'Decode failed: the input is not valid URL encoding']]);
    typeInto(urlIn, '%E4%BD%A0+');
    expect(urlOut.value).toBe('你+');

    const b64 = render(<Base64Panel />).container;
    const [b64In, b64Out] = areas(b64);
    typeInto(b64In, '岚舟');
    expect(b64Out.value).toBe('5bKa6Iif');
    click(b64.querySelectorAll('input[type="radio"]')[1]);
    expect(b64Out.value).toBe('');
    expect(notices(b64)).toEqual([['notice is-error', 'Decode failed: the input is not valid Base64']]);
    typeInto(b64In, '5bKa\n6Iif');
    expect(b64Out.value).toBe('岚舟');
  });
});

describe('TimestampPanel', () => {
  it('fills the seconds figure taken at opening, in either unit', () => {
    vi.useFakeTimers({ now: new Date('2024-05-06T07:08:09.750Z'), toFake: ['Date'] });
    const { container } = render(<TimestampPanel />);
    expect(textOf(container.querySelector('.enc-now-desc'))).toBe('Seconds: 1714979289 · Milliseconds: 1714979289000');
    click(container.querySelectorAll('input[type="radio"]')[1]);
    click(buttonNamed(container, 'Use current'));
    expect(areas(container)[0].value).toBe('1714979289');
    expect(textOf(container.querySelector('.enc-extra'))).toBe('UTC: 1970-01-20T20:22:59.289Z');
    expect(textOf(container.querySelector('.hint'))).toBe('Number → date');
    typeInto(areas(container)[0], '2024-01-01T00:00:00Z');
    expect(areas(container)[1].value).toBe('1704067200000');
    expect(textOf(container.querySelector('.hint'))).toBe('Date → timestamp');
    typeInto(areas(container)[0], 'not a date');
    expect(notices(container)).toEqual([['notice is-error', 'Not recognized — use a format like 2024-01-01 or 2024-01-01 12:30']]);
  });
});

describe('ColorPanel', () => {
  it('starts from the default colour, follows the chooser and flags what it cannot read', () => {
    const { container } = render(<ColorPanel />);
    const text = container.querySelector<HTMLInputElement>('input[type="text"]') as HTMLInputElement;
    const chooser = container.querySelector<HTMLInputElement>('input[type="color"]') as HTMLInputElement;
    expect(text.value).toBe('#3F5D8A');
    expect(chooser.value).toBe('#3f5d8a');
    const cells = () => Array.from(container.querySelectorAll('.colour-cell-value'), (cell) => textOf(cell));
    expect(cells()).toEqual(['#3F5D8A', 'rgb(63, 93, 138)', 'hsl(216, 37%, 39%)']);

    act(() => {
      Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')?.set?.call(chooser, '#ff8800');
      chooser.dispatchEvent(new Event('input', { bubbles: true }));
    });
    expect(text.value).toBe('#ff8800');
    expect(cells()).toEqual(['#FF8800', 'rgb(255, 136, 0)', 'hsl(32, 100%, 50%)']);

    typeInto(text, '#abcd');
    expect(cells()).toEqual([]);
    expect(chooser.value).toBe('#000000');
    expect(notices(container)).toEqual([['notice is-error', 'Not recognized — use something like #3F5D8A or rgb(63, 93, 138)']]);
    typeInto(text, '  ');
    expect(notices(container)).toEqual([]);
  });

  it('takes a handed-off colour', () => {
    setPendingText('rgb(1,2,3)');
    const { container } = render(<ColorPanel />);
    expect(textOf(container.querySelector('.colour-cell-value'))).toBe('#010203');
  });
});
