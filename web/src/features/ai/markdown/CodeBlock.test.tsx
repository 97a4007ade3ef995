import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang, startLang } from '../../../host/lang';
import { installFakeBridge, removeFakeBridge } from '../../../testing/fakeBridge';
import { cleanup, click, render, settle, textOf } from '../../../testing/render';
import { MarkdownView } from './MarkdownView';

beforeEach(() => {
  localStorage.clear();
  installFakeBridge().answer('set_lang', null);
  startLang();
  setLang('en');
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.useRealTimers();
  vi.unstubAllGlobals();
  Reflect.deleteProperty(navigator, 'clipboard');
  Reflect.deleteProperty(document, 'execCommand');
});

function stubClipboard(writeText: (text: string) => Promise<void>): void {
  vi.stubGlobal('isSecureContext', true);
  Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
}

describe('CodeBlock', () => {
  it('names the language, or "Code" without one', () => {
    const { container } = render(<MarkdownView text={'```rust\nfn main() {}\n```\n\n```\nplain\n```'} />);
    expect(Array.from(container.querySelectorAll('.md-pre-lang'), textOf)).toEqual(['rust', 'Code']);
  });

  it('copies the code as it stands and reads "Copied" for 1600 ms', async () => {
    vi.useFakeTimers();
    const write = vi.fn(() => Promise.resolve());
    stubClipboard(write);
    const { container } = render(<MarkdownView text={'```\n  a <b>\n\tc\n```'} />);
    const button = container.querySelector('.md-copy');
    expect(textOf(button)).toBe('Copy');
    click(button);
    await settle();
    expect(write).toHaveBeenCalledWith('  a <b>\n\tc');
    expect(textOf(button)).toBe('Copied');
    act(() => {
      vi.advanceTimersByTime(1599);
    });
    expect(textOf(button)).toBe('Copied');
    act(() => {
      vi.advanceTimersByTime(1);
    });
    expect(textOf(button)).toBe('Copy');
  });

  it('keeps its label when the copy fails', async () => {
    stubClipboard(() => Promise.reject(new Error('denied')));
    Object.defineProperty(document, 'execCommand', { value: () => false, configurable: true });
    const { container } = render(<MarkdownView text={'```\nx\n```'} />);
    const button = container.querySelector('.md-copy');
    click(button);
    await settle();
    expect(textOf(button)).toBe('Copy');
  });
});
