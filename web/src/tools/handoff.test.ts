import { describe, expect, it } from 'vitest';
import { clearPending, setPendingFile, setPendingText, takePendingFile, takePendingText } from './handoff';

describe('hand-off slots', () => {
  it('start empty, and each value is taken once', () => {
    expect([takePendingText(), takePendingFile()]).toEqual(['', '']);
    setPendingText('first');
    setPendingText('second');
    setPendingFile('/tmp/a.txt');
    expect(takePendingText()).toBe('second');
    expect(takePendingText()).toBe('');
    expect(takePendingFile()).toBe('/tmp/a.txt');
    expect(takePendingFile()).toBe('');
  });

  it('clearPending empties both slots', () => {
    setPendingText('text');
    setPendingFile('/tmp/b.png');
    clearPending();
    expect([takePendingText(), takePendingFile()]).toEqual(['', '']);
  });
});
