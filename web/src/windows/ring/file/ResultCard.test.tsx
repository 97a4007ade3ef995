import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { failedCommand } from '../../../host/bridge';
import { setLang, startLang } from '../../../host/lang';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../../testing/fakeBridge';
import { cleanup, click, render, settle, textOf } from '../../../testing/render';
import { ResultCard } from './ResultCard';

let bridge: FakeBridge;

beforeEach(() => {
  bridge = installFakeBridge().answer('set_lang', null);
  startLang();
  setLang('en');
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
});

const buttons = (root: HTMLElement) => Array.from(root.querySelectorAll('button'), textOf);
const button = (root: HTMLElement, name: string) => Array.from(root.querySelectorAll('button')).find((b) => textOf(b) === name)!;

describe('ResultCard', () => {
  it('shows the summary, a preview of the first 220 characters and the folder', () => {
    const text = `${'字'.repeat(220)}TAIL`;
    const { container } = render(<ResultCard title="Word count" name="notes.txt" summary="4 lines" folder="/home/me" text={text} onDone={() => undefined} />);
    expect(textOf(container.querySelector('.zmr-card-sum'))).toBe('4 lines');
    expect(textOf(container.querySelector('.zmr-card-out'))).toBe('字'.repeat(220));
    expect(textOf(container.querySelector('.zmr-card-folder'))).toBe('In folder/home/me');
    expect(buttons(container)).toEqual(['Copy', 'Done']);
  });

  it.each([
    { answer: () => true, label: 'Copied' },
    { answer: () => false, label: 'Copy failed' },
    {
      answer: () => failedCommand('the clipboard is gone'),
      label: 'Copy failed',
    },
  ])('copies the whole text through the backend and says $label', async ({ answer, label }) => {
    bridge.respond('clipboard_copy', answer);
    const text = 'x'.repeat(500);
    const { container } = render(<ResultCard title="T" name="n" text={text} onDone={() => undefined} />);
    click(button(container, 'Copy'));
    await settle();
    expect(bridge.callsOf('clipboard_copy')).toEqual([{ text }]);
    expect(buttons(container)[0]).toBe(label);
  });

  it('shows an error instead of the result and offers no copy', () => {
    const retry = vi.fn();
    const back = vi.fn();
    const done = vi.fn();
    const { container } = render(
      <ResultCard title="T" name="n" summary="ignored" text="hidden" error="Failed to read" onRetry={retry} onBack={back} onDone={done} />,
    );
    expect(textOf(container.querySelector('.zmr-card-sum'))).toBe('Failed to read');
    expect(textOf(container)).not.toContain('ignored');
    expect(container.querySelector('.zmr-card-out')).toBeNull();
    expect(container.querySelector('.zmr-card.err')).not.toBeNull();
    expect(buttons(container)).toEqual(['Retry', 'Back', 'Done']);
    click(button(container, 'Retry'));
    click(button(container, 'Back'));
    click(button(container, 'Done'));
    expect([retry.mock.calls.length, back.mock.calls.length, done.mock.calls.length]).toEqual([1, 1, 1]);
  });
});
