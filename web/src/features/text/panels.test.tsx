import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang, startLang } from '../../host/lang';
import { bytesToBase64 } from '../../kit/files';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../testing/fakeBridge';
import { cleanup, click, render, settle, textOf, typeInto } from '../../testing/render';
import { setPendingFile, setPendingText, takePendingFile, takePendingText } from '../../tools/handoff';
import { CasePanel } from './CasePanel';
import { DedupePanel } from './DedupePanel';
import { ReplacePanel } from './ReplacePanel';
import { TrimPanel } from './TrimPanel';
import { WordCountPanel } from './WordCountPanel';

let bridge: FakeBridge;

beforeEach(() => {
  localStorage.clear();
  bridge = installFakeBridge().answer('set_lang', null);
  startLang();
  setLang('en');
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
  takePendingText();
  takePendingFile();
  vi.unstubAllGlobals();
  Reflect.deleteProperty(navigator, 'clipboard');
  Reflect.deleteProperty(document, 'execCommand');
});

const areas = (root: HTMLElement) => Array.from(root.querySelectorAll('textarea'));
const buttonNamed = (root: HTMLElement, name: string) =>
  Array.from(root.querySelectorAll('button')).find((button) => textOf(button) === name) ?? null;

describe('the text panels take the handed-off text once', () => {
  it.each([
    ['dedupe', DedupePanel],
    ['case', CasePanel],
    ['word-count', WordCountPanel],
    ['trim', TrimPanel],
    ['replace', ReplacePanel],
  ] as const)('%s', (_id, Panel) => {
    setPendingText('handed off');
    const first = render(<Panel />);
    expect(areas(first.container)[0].value).toBe('handed off');
    first.unmount();
    const second = render(<Panel />);
    expect(areas(second.container)[0].value).toBe('');
  });
});

describe('DedupePanel', () => {
  function stubClipboard(writeText: (text: string) => Promise<void>) {
    vi.stubGlobal('isSecureContext', true);
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
  }

  it('runs on the button, counts the input lines and marks a completed copy until the next run', async () => {
    const writes: string[] = [];
    stubClipboard((text) => {
      writes.push(text);
      return Promise.resolve();
    });
    const { container } = render(<DedupePanel />);
    const [input, result] = areas(container);
    typeInto(input, 'b\n a\nb\na ');
    expect(textOf(container.querySelector('.hint'))).toBe('4 lines');
    expect(result.value).toBe('');
    expect(buttonNamed(container, 'Copy result')?.disabled).toBe(true);

    click(buttonNamed(container, 'Run'));
    expect(result.value).toBe('b\na');
    click(buttonNamed(container, 'Copy result'));
    await settle();
    expect(writes).toEqual(['b\na']);
    expect(buttonNamed(container, 'Copied')).not.toBeNull();

    click(buttonNamed(container, 'Run'));
    expect(buttonNamed(container, 'Copy result')).not.toBeNull();
  });

  it('leaves the label when the page clipboard refuses, and marks the copy-command copy regardless', async () => {
    stubClipboard(() => Promise.reject(new Error('denied')));
    const { container } = render(<DedupePanel />);
    typeInto(areas(container)[0], 'x');
    click(buttonNamed(container, 'Run'));
    click(buttonNamed(container, 'Copy result'));
    await settle();
    expect(buttonNamed(container, 'Copied')).toBeNull();

    Reflect.deleteProperty(navigator, 'clipboard');
    Object.defineProperty(document, 'execCommand', { value: () => false, configurable: true });
    click(buttonNamed(container, 'Copy result'));
    await settle();
    expect(buttonNamed(container, 'Copied')).not.toBeNull();
  });
});

describe('WordCountPanel and TrimPanel', () => {
  it('shows the counters and the empty hint', () => {
    const { container } = render(<WordCountPanel />);
    expect(textOf(container.querySelector('.hint'))).toBe('Nothing to count yet');
    typeInto(areas(container)[0], "I'm here\n\n你好");
    const counts = Object.fromEntries(
      Array.from(container.querySelectorAll('.text-stat'), (cell) => [cell.getAttribute('data-count') ?? '', textOf(cell.querySelector('.text-stat-value'))] as const),
    );
    expect(counts).toEqual({ chars: '12', charsNoSpace: '9', words: '4', lines: '3', paragraphs: '2', chinese: '2', letters: '6', digits: '0' });
    expect(container.querySelector('.hint')).toBeNull();
  });

  it('trims live, reports the saving and resets the options', () => {
    const { container } = render(<TrimPanel />);
    const [input, result] = areas(container);
    typeInto(input, '  a   b  \n\n');
    expect(result.value).toBe('a   b');
    expect(textOf(container.querySelector('.hint'))).toBe('6 characters removed');
    const boxes = Array.from(container.querySelectorAll<HTMLInputElement>('input[type="checkbox"]'));
    click(boxes[2]);
    expect(result.value).toBe('a b');
    click(boxes[0]);
    expect(result.value).toBe(' a b ');
    click(buttonNamed(container, 'Reset'));
    expect(boxes.map((box) => box.checked)).toEqual([true, false, false, false, true]);
    expect(result.value).toBe('a   b');
  });
});

describe('ReplacePanel', () => {
  it('replaces live, with the prompt, the count and the pattern error', () => {
    const { container } = render(<ReplacePanel />);
    const [input, result] = areas(container);
    const [find, replacement] = Array.from(container.querySelectorAll<HTMLInputElement>('input[type="text"]'));
    typeInto(input, 'a1 b22');
    expect(textOf(container.querySelector('.hint'))).toBe('Enter something to find to start replacing');
    expect(find.placeholder).toBe('Text to find');
    click(container.querySelector('input[type="checkbox"]'));
    expect(find.placeholder).toBe('Regex supported, e.g. \\d+ or (\\w+)@(\\w+)');
    typeInto(find, '(\\d+)');
    typeInto(replacement, '<$1>');
    expect(result.value).toBe('a<1> b<22>');
    expect(textOf(container.querySelector('.hint'))).toBe('2 replacements');
    typeInto(find, '(\\d');
    expect(result.value).toBe('a1 b22');
    expect(textOf(container.querySelector('.notice.is-error'))).toMatch(/^Invalid regular expression: Unterminated group/);
    expect(container.querySelector('.hint')).toBeNull();
  });

  function serveFile(size: number, text = 'file text') {
    bridge
      .respond('file_info', ({ path }) => ({ name: String(path).split('/').pop(), size }))
      .answer('read_file_base64', bytesToBase64(new TextEncoder().encode(`\ufeff${text}`)));
  }

  it.each([
    ['exactly 1 MB is loaded', 1048576, 'file text', null],
    ['one byte more is only named', 1048577, 'handed text', 'The file is 1.00 MB, over 1 MB, so it was not loaded automatically — paste the text you want to replace.'],
  ])('a handed-off file of %s', async (_name, size, input, notice) => {
    serveFile(size);
    setPendingText('handed text');
    setPendingFile('/tmp/notes.txt');
    const { container } = render(<ReplacePanel />);
    await settle();
    expect(areas(container)[0].value).toBe(input);
    expect(container.querySelector('.notice.is-quiet')?.textContent ?? null).toBe(notice);
    expect(bridge.callsOf('file_info')).toEqual([{ path: '/tmp/notes.txt' }]);
    expect(bridge.callsOf('read_file_base64')).toHaveLength(size <= 1048576 ? 1 : 0);
  });

  it('keeps the input when the file cannot be read, and drops an answer after closing', async () => {
    bridge.respond('file_info', () => ({ name: 'a.txt', size: 3 })).fail('read_file_base64', 'Permission denied');
    setPendingText('kept');
    setPendingFile('/tmp/a.txt');
    const { container } = render(<ReplacePanel />);
    await settle();
    expect(areas(container)[0].value).toBe('kept');
    expect(container.querySelector('.notice')).toBeNull();

    let answer: (info: unknown) => void = () => undefined;
    bridge.respond('file_info', () => new Promise((resolve) => (answer = resolve)));
    serveFile(3);
    bridge.respond('file_info', () => new Promise((resolve) => (answer = resolve)));
    setPendingFile('/tmp/b.txt');
    const late = render(<ReplacePanel />);
    late.unmount();
    answer({ name: 'b.txt', size: 3 });
    await settle();
    expect(bridge.callsOf('read_file_base64')).toHaveLength(1);
  });
});
