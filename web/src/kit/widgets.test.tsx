import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, click, render, settle, typeInto } from '../testing/render';
import { copyText } from './copyText';
import { joinClasses } from './joinClasses';
import { ActionsRow, CopyButton, TextField } from './widgets';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

function stubClipboard(writeText: (text: string) => Promise<void>): void {
  vi.stubGlobal('isSecureContext', true);
  Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
}

function stubCopyCommand(result: boolean | Error) {
  const command = vi.fn(() => {
    if (result instanceof Error) throw result;
    return result;
  });
  Object.defineProperty(document, 'execCommand', { value: command, configurable: true });
  return command;
}

afterEach(() => {
  Reflect.deleteProperty(navigator, 'clipboard');
  Reflect.deleteProperty(document, 'execCommand');
});

describe('joinClasses', () => {
  it('joins the non-empty names with single blanks', () => {
    expect(joinClasses('opt', '', false, 'on')).toBe('opt on');
    expect(joinClasses(undefined, null, false)).toBe('');
  });
});

describe('copyText', () => {
  it('gives false for an empty text without touching the clipboard', async () => {
    const write = vi.fn(() => Promise.resolve());
    stubClipboard(write);
    expect(await copyText('')).toBe(false);
    expect(write).not.toHaveBeenCalled();
  });

  it('uses the asynchronous clipboard when it is there', async () => {
    const write = vi.fn(() => Promise.resolve());
    stubClipboard(write);
    expect(await copyText('abc')).toBe(true);
    expect(write).toHaveBeenCalledWith('abc');
  });

  it('falls back to the copy command and removes its text area', async () => {
    stubClipboard(() => Promise.reject(new Error('not focused')));
    const command = stubCopyCommand(true);
    expect(await copyText('abc')).toBe(true);
    expect(command).toHaveBeenCalledWith('copy');
    expect(document.querySelectorAll('textarea')).toHaveLength(0);
    stubCopyCommand(new Error('unsupported'));
    expect(await copyText('abc')).toBe(false);
    stubCopyCommand(false);
    expect(await copyText('abc')).toBe(false);
  });

  it('copies from a selected, hidden text area above the view', async () => {
    let seen: { value: string; selected: string; top: string; opacity: string; hidden: string | null } | null = null;
    stubCopyCommand(true).mockImplementation(() => {
      const area = document.querySelector('textarea');
      if (!area) return false;
      seen = {
        value: area.value,
        selected: area.value.slice(area.selectionStart, area.selectionEnd),
        top: area.style.top,
        opacity: area.style.opacity,
        hidden: area.getAttribute('aria-hidden'),
      };
      return true;
    });
    expect(await copyText('岚舟 text')).toBe(true);
    expect(seen).toEqual({ value: '岚舟 text', selected: '岚舟 text', top: '-1000px', opacity: '0', hidden: 'true' });
  });
});

describe('CopyButton', () => {
  it('is disabled for an empty text or when asked', () => {
    const { container } = render(
      <>
        <CopyButton text="" />
        <CopyButton text="x" disabled />
        <CopyButton text="x" label="Copy it" />
      </>,
    );
    const buttons = Array.from(container.querySelectorAll('button'));
    expect(buttons.map((button) => button.disabled)).toEqual([true, true, false]);
    expect(buttons.map((button) => button.textContent)).toEqual(['复制结果', '复制结果', 'Copy it']);
  });

  it('shows the done caption for 1.5 s after a successful copy', async () => {
    stubClipboard(() => Promise.resolve());
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    const { container } = render(<CopyButton text="x" />);
    const button = container.querySelector('button');
    click(button);
    await settle();
    expect(button?.textContent).toBe('已复制');
    await act(() => vi.advanceTimersByTimeAsync(1499));
    expect(button?.textContent).toBe('已复制');
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(button?.textContent).toBe('复制结果');
  });
});

describe('TextField and ActionsRow', () => {
  it('label a text area with the shared classes and report typing', () => {
    const changed = vi.fn();
    const { container } = render(
      <>
        <TextField label="输入" value="a" onChange={changed} rows={4} />
        <TextField label="结果" value="b" readOnly mono={false} />
        <ActionsRow hint="提示">
          <button type="button">go</button>
        </ActionsRow>
      </>,
    );
    const [input, output] = Array.from(container.querySelectorAll('textarea'));
    expect(input.className).toBe('input-area mono');
    expect(input.style.minHeight).toBe('88px');
    expect(output.className).toBe('input-area output');
    expect(container.querySelector(`label[for="${input.id}"]`)?.textContent).toBe('输入');
    expect(container.querySelector('.actions .hint')?.textContent).toBe('提示');
    typeInto(input, 'abc');
    expect(changed).toHaveBeenCalledWith('abc');
  });
});
