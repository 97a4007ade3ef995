import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cleanup, render } from '../../../testing/render';
import { farAnswerChars } from './AnswerText';
import { ChatMessage } from './ChatMessage';

/** Stands in for the engine's observer: the test says when an element comes near the view or leaves it. */
class FakeObserver {
  static all: FakeObserver[] = [];
  readonly watched: Element[] = [];
  constructor(private readonly callback: IntersectionObserverCallback) {
    FakeObserver.all.push(this);
  }
  observe(element: Element) {
    this.watched.push(element);
  }
  disconnect() {
    this.watched.length = 0;
  }
  static tell(element: Element, near: boolean, height = 0) {
    const entry = { target: element, isIntersecting: near, boundingClientRect: { height } } as unknown as IntersectionObserverEntry;
    for (const observer of FakeObserver.all.filter((o) => o.watched.includes(element))) {
      act(() => observer.callback([entry], observer as unknown as IntersectionObserver));
    }
  }
}

beforeEach(() => {
  FakeObserver.all = [];
  vi.stubGlobal('IntersectionObserver', FakeObserver);
});

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

/** A table answer of `rows` rows, past the size kept only near the view. */
function tableAnswer(tag: string, rows: number): string {
  const lines = [`| ${tag} | n |`, '|---|--:|'];
  for (let n = 0; n < rows; n += 1) lines.push(`| ${tag}-${n} | ${n} |`);
  return lines.join('\n');
}

const rows = 3200;

describe('a big answer', () => {
  it('holds elements only while near the view, and its place at the height it had when it leaves', () => {
    const text = tableAnswer('a', rows);
    expect(text.length).toBeGreaterThanOrEqual(farAnswerChars);
    const { container } = render(<ChatMessage message={{ role: 'assistant', content: text }} />);
    const box = container.querySelector('.msg-far') as HTMLElement;
    // Never shown: about a line's height for each of its lines.
    expect(container.querySelector('.md')).toBeNull();
    expect(box.style.height).toBe(`${(rows + 2) * 24}px`);
    expect(container.querySelector('.msg-actions')).not.toBeNull();

    FakeObserver.tell(box, true);
    expect(container.querySelectorAll('.md-table tbody tr')).toHaveLength(rows);
    expect(box.style.height).toBe('');

    FakeObserver.tell(box, false, 51234);
    expect(container.querySelector('.md')).toBeNull();
    expect(box.style.height).toBe('51234px');

    FakeObserver.tell(box, true);
    expect(container.querySelectorAll('.md-table tbody tr')).toHaveLength(rows);
  });

  it.each([
    ['the newest message', 'x'.repeat(farAnswerChars), true],
    ['a short answer', tableAnswer('b', 3), false],
  ])('is shown at once when it is %s', (_, text, newest) => {
    const { container } = render(<ChatMessage message={{ role: 'assistant', content: text }} newest={newest} />);
    expect(container.querySelector('.md')).not.toBeNull();
  });

  it('makes a conversation of ten of them hold the elements of the newest only', () => {
    const answers = Array.from({ length: 10 }, (_, k) => tableAnswer(`t${k}`, rows));
    const { container } = render(
      <>
        {answers.map((text, index) => (
          <ChatMessage key={index} message={{ role: 'assistant', content: text }} newest={index === answers.length - 1} />
        ))}
      </>,
    );
    expect(container.querySelectorAll('.msg.assistant')).toHaveLength(10);
    expect(container.querySelectorAll('.md-table')).toHaveLength(1);
    expect(container.querySelector('.msg.assistant:last-child .md-table td')?.textContent).toBe('t9-0');
  });
});
