import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, render } from '../testing/render';
import { PanelBoundary } from './PanelBoundary';

function Broken({ thrown }: { thrown: unknown }): never {
  throw thrown;
}

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe('PanelBoundary', () => {
  it('renders a working panel as it is', () => {
    const { container } = render(
      <PanelBoundary>
        <p>panel</p>
      </PanelBoundary>,
    );
    expect(container.textContent).toBe('panel');
  });

  it.each([
    { thrown: new Error('bad input'), message: 'bad input' },
    { thrown: 'plain text', message: 'plain text' },
    { thrown: 42, message: '42' },
  ])('replaces a panel that throws $thrown by the notice and its message', ({ thrown, message }) => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { container } = render(
      <main>
        <PanelBoundary>
          <Broken thrown={thrown} />
        </PanelBoundary>
        <nav>still here</nav>
      </main>,
    );
    expect(container.querySelector('.empty-state-title')?.textContent).toBe('这个工具运行出错了');
    expect(container.querySelector('.empty-state-detail')?.textContent).toBe(message);
    expect(container.querySelector('nav')?.textContent).toBe('still here');
    expect(logged.mock.calls.some((call) => call[0] === '[tool panel]' && call[1] === thrown)).toBe(true);
  });
});
