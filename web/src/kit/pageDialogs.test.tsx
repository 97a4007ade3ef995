import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang, startLang, type Lang } from '../host/lang';
import { installFakeBridge, removeFakeBridge } from '../testing/fakeBridge';
import { cleanup, click, render, settle, textOf } from '../testing/render';
import { askConfirm, PageDialogHost, showAlert } from './pageDialogs';

beforeEach(() => {
  localStorage.clear();
  installFakeBridge().answer('set_lang', null);
  startLang();
  setLang('en');
});

afterEach(() => {
  // The questions belong to the window, not to the host: answer what a test left open.
  while (document.querySelector('[role="alertdialog"]')) press('Escape', document.body);
  cleanup();
  removeFakeBridge();
  vi.restoreAllMocks();
});

/** The host under an opener button that has the focus, as a page's button has when it asks. */
function mountHost() {
  const opener = document.createElement('button');
  document.body.append(opener);
  opener.focus();
  const { container } = render(<PageDialogHost />);
  const dialog = () => container.querySelector<HTMLElement>('[role="alertdialog"]');
  const buttons = () => Array.from(dialog()?.querySelectorAll('button') ?? []);
  return {
    opener,
    dialog,
    buttons,
    look: () => {
      const shown = dialog();
      if (!shown) return null;
      return {
        title: textOf(shown.querySelector('.dialog-title')),
        text: textOf(shown.querySelector('.dialog-text')),
        buttons: buttons().map((button) => [textOf(button), button.className]),
        focused: textOf(document.activeElement),
        tone: shown.querySelector('.dialog-icon')?.className,
        name: document.getElementById(shown.getAttribute('aria-labelledby') ?? '')?.textContent,
      };
    },
  };
}

async function ask(question: () => Promise<unknown>) {
  let answer: unknown = 'pending';
  await act(async () => {
    void question().then((value) => {
      answer = value;
    });
    await Promise.resolve();
  });
  return () => answer;
}

function press(key: string, target: EventTarget = document.activeElement ?? document.body) {
  act(() => {
    target.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
  });
}

const clearQuestion = {
  title: 'Clear all items',
  text: 'Clear all clipboard items? This cannot be undone.',
  confirm: 'Clear all items',
  destructive: true,
};

describe('askConfirm', () => {
  it.each<[Lang, string]>([
    ['en', 'Cancel'],
    ['zh', '取消'],
  ])('shows the question in the program\'s dialog (%s), Cancel focused and the destructive action named and marked', async (lang, cancel) => {
    setLang(lang);
    const host = mountHost();
    await ask(() => askConfirm(clearQuestion));
    expect(host.look()).toEqual({
      title: 'Clear all items',
      text: 'Clear all clipboard items? This cannot be undone.',
      buttons: [
        [cancel, 'dialog-btn'],
        ['Clear all items', 'dialog-btn is-danger'],
      ],
      focused: cancel,
      tone: 'dialog-icon is-danger',
      name: 'Clear all items',
    });
  });

  it('marks a question that destroys nothing with the primary colour', async () => {
    const host = mountHost();
    await ask(() => askConfirm({ title: 'Open', text: 'Open it?', confirm: 'Open' }));
    expect(host.look()?.buttons[1]).toEqual(['Open', 'dialog-btn is-primary']);
    expect(host.look()?.tone).toBe('dialog-icon is-primary');
  });

  it.each([
    ['Cancel', (host: ReturnType<typeof mountHost>) => click(host.buttons()[0]), false],
    ['Escape in the dialog', () => press('Escape'), false],
    ['Escape with the focus outside it', () => press('Escape', document.body), false],
    ['the confirming button', (host: ReturnType<typeof mountHost>) => click(host.buttons()[1]), true],
  ])('answers %s with %s, closes and gives the focus back', async (_what, act_, expected) => {
    const host = mountHost();
    const seenByWindow = vi.fn();
    window.addEventListener('keydown', seenByWindow);
    const answer = await ask(() => askConfirm(clearQuestion));
    // Enter is the focused button's own (Cancel's) and no shortcut of the dialog.
    press('Enter');
    expect(host.dialog()).not.toBeNull();
    act_(host);
    await settle();
    expect(answer()).toBe(expected);
    expect(host.dialog()).toBeNull();
    expect(document.activeElement).toBe(host.opener);
    // The Escape that closed the dialog closes nothing behind it.
    expect(seenByWindow.mock.calls.filter(([event]) => (event as KeyboardEvent).key === 'Escape')).toEqual([]);
    window.removeEventListener('keydown', seenByWindow);
  });
});

describe('showAlert', () => {
  it.each<[Lang, string]>([
    ['en', 'Close'],
    ['zh', '关闭'],
  ])('tells in the program\'s dialog (%s) with one focused button, keeping the text\'s line break', async (lang, close) => {
    setLang(lang);
    const host = mountHost();
    const closed = await ask(() => showAlert({ title: 'Export', text: 'Exported 2 items to:\n/data/exports/records.md' }));
    expect(host.look()).toMatchObject({
      title: 'Export',
      text: 'Exported 2 items to:\n/data/exports/records.md',
      buttons: [[close, 'dialog-btn is-primary']],
      focused: close,
      tone: 'dialog-icon is-primary',
    });
    click(host.buttons()[0]);
    await settle();
    expect(closed()).toBeUndefined();
    expect(host.dialog()).toBeNull();
  });

  it('shows a text as it stands, never as markup', async () => {
    const host = mountHost();
    await ask(() => showAlert({ title: '<i>Export</i>', text: '<b>清空</b> all?' }));
    expect(host.look()).toMatchObject({ title: '<i>Export</i>', text: '<b>清空</b> all?' });
    expect(host.dialog()?.querySelector('b, i')).toBeNull();
  });

  it('marks an error and shows the questions of a window one after another', async () => {
    const host = mountHost();
    await ask(() => showAlert({ title: 'Export', text: 'Export failed: disk full', error: true }));
    const second = await ask(() => askConfirm(clearQuestion));
    expect(host.look()?.tone).toBe('dialog-icon is-danger');
    expect(host.look()?.text).toBe('Export failed: disk full');
    press('Escape');
    expect(host.look()?.text).toBe(clearQuestion.text);
    expect(host.look()?.focused).toBe('Cancel');
    click(host.buttons()[1]);
    await settle();
    expect(second()).toBe(true);
    expect(host.dialog()).toBeNull();
  });
});
