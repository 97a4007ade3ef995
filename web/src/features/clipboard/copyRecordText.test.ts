import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../testing/fakeBridge';
import { copyRecordText } from './copyRecordText';

let bridge: FakeBridge;
const writeText = vi.fn<(text: string) => Promise<void>>();
const execCommand = vi.fn<(command: string) => boolean>();

beforeEach(() => {
  bridge = installFakeBridge();
  writeText.mockReset();
  execCommand.mockReset();
  Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
  Object.defineProperty(document, 'execCommand', { value: execCommand, configurable: true });
});

afterEach(() => {
  removeFakeBridge();
  Reflect.deleteProperty(navigator, 'clipboard');
  Reflect.deleteProperty(document, 'execCommand');
});

describe('copyRecordText', () => {
  it('passes on the backend answer and copies nothing itself', async () => {
    bridge.answer('clipboard_copy', true);
    expect(await copyRecordText('abc')).toBe(true);
    bridge.answer('clipboard_copy', false);
    expect(await copyRecordText('abc')).toBe(false);
    expect(bridge.callsOf('clipboard_copy')).toEqual([{ text: 'abc' }, { text: 'abc' }]);
    expect(writeText).not.toHaveBeenCalled();
    expect(execCommand).not.toHaveBeenCalled();
  });

  it('falls back to the page clipboard when the call fails', async () => {
    bridge.fail('clipboard_copy', 'no backend');
    writeText.mockResolvedValue(undefined);
    expect(await copyRecordText('abc')).toBe(true);
    expect(writeText).toHaveBeenCalledWith('abc');
  });

  it('then to a hidden text area and the copy command', async () => {
    bridge.fail('clipboard_copy', 'no backend');
    writeText.mockRejectedValue(new Error('denied'));
    let copied = '';
    execCommand.mockImplementation(() => {
      const area = document.activeElement instanceof HTMLTextAreaElement ? document.activeElement : document.querySelector('textarea');
      copied = area?.value ?? '';
      expect(area?.style.top).toBe('-1000px');
      return true;
    });
    expect(await copyRecordText('abc')).toBe(true);
    expect(copied).toBe('abc');
    expect(document.querySelector('textarea')).toBeNull();

    execCommand.mockImplementation(() => {
      throw new Error('blocked');
    });
    expect(await copyRecordText('abc')).toBe(false);
  });
});
