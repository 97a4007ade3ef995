import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { focusableIn } from './useModalFocus';
import { cleanup, click, render, textOf } from '../testing/render';
import { FilePick } from './FilePick';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

function choose(input: HTMLInputElement, files: File[]): void {
  Object.defineProperty(input, 'files', { configurable: true, value: files });
  act(() => {
    input.dispatchEvent(new Event('change', { bubbles: true }));
  });
}

const parts = (root: HTMLElement) => ({
  button: root.querySelector<HTMLButtonElement>('.file-pick-btn'),
  status: root.querySelector('.file-pick-status'),
  input: root.querySelector<HTMLInputElement>('input[type="file"]'),
});

describe('FilePick', () => {
  it.each([
    ['nothing chosen, a hint', { hint: '还没选文件' }, '还没选文件', false],
    ['nothing chosen, no hint', {}, null, false],
    ['a chosen file', { chosen: '截图 1.png', hint: '还没选文件' }, '截图 1.png', true],
  ])('shows its label on the button and beside it %s', (_what, shown, status, isChosen) => {
    const { container } = render(<FilePick label="选择图片" onPick={() => undefined} {...shown} />);
    const { button, status: beside } = parts(container);
    expect(textOf(button)).toBe('选择图片');
    expect(beside === null ? null : textOf(beside)).toBe(status);
    if (beside) {
      expect(beside.classList.contains('is-chosen')).toBe(isChosen);
      // The status describes the button for assistive technology.
      expect(button?.getAttribute('aria-describedby')).toBe(beside.id);
    }
    if (isChosen) expect(beside?.getAttribute('title')).toBe('截图 1.png');
  });

  it('puts a field label above the button when given one', () => {
    const { container } = render(<FilePick title="Choose files (multiple allowed, add in batches)" label="Choose files" onPick={() => undefined} />);
    expect(textOf(container.querySelector('.field > .field-label'))).toBe('Choose files (multiple allowed, add in batches)');
    expect(textOf(parts(container).button)).toBe('Choose files');
  });

  it('opens the page chooser from its button, the one stop of the keyboard, and hands over the chosen files', () => {
    const onFiles = vi.fn();
    const opened = vi.spyOn(HTMLInputElement.prototype, 'click').mockImplementation(() => undefined);
    const { container } = render(<FilePick label="Choose an image" accept="image/*" multiple onFiles={onFiles} />);
    const { button, input } = parts(container);
    // The browser's own input never shows and is never reached by Tab.
    expect(input?.hidden).toBe(true);
    expect(focusableIn(container)).toEqual([button]);
    expect(input?.accept).toBe('image/*');
    expect(input?.multiple).toBe(true);

    // Enter and Space on a focused button click it.
    button?.focus();
    expect(document.activeElement).toBe(button);
    click(button);
    expect(opened).toHaveBeenCalledTimes(1);
    expect(opened.mock.contexts[0]).toBe(input);

    const files = [new File(['a'], 'a.png'), new File(['b'], 'b.png')];
    choose(input as HTMLInputElement, files);
    expect(onFiles).toHaveBeenCalledWith(files);
    // Emptied again, so choosing the same file once more is a new choice.
    expect(input?.value).toBe('');

    choose(input as HTMLInputElement, []);
    expect(onFiles).toHaveBeenCalledTimes(1);
  });

  it('runs the backend dialog instead when it picks by paths, and does nothing while disabled', () => {
    const onPick = vi.fn();
    const { container, rerender } = render(<FilePick label="Choose files" onPick={onPick} />);
    expect(parts(container).input).toBeNull();
    click(parts(container).button);
    expect(onPick).toHaveBeenCalledTimes(1);

    rerender(<FilePick label="Choose files" onPick={onPick} disabled />);
    expect(parts(container).button?.disabled).toBe(true);
    click(parts(container).button);
    expect(onPick).toHaveBeenCalledTimes(1);
  });
});
