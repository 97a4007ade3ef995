import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setLang, startLang } from '../../host/lang';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../testing/fakeBridge';
import { cleanup, click, render, settle, textOf, typeInto } from '../../testing/render';
import { setPendingFile } from '../../tools/handoff';
import { RenamePanel } from './RenamePanel';

let bridge: FakeBridge;
/** The fake disk: the paths that exist. */
let disk: Set<string>;
/** The next answer of pick_files. */
let picked: string[];

interface Pair {
  from: string;
  to: string;
}

beforeEach(() => {
  disk = new Set();
  picked = [];
  bridge = installFakeBridge().answer('set_lang', null);
  bridge.respond('pick_files', () => picked);
  bridge.respond('rename_files', ({ pairs }) =>
    (pairs as Pair[]).map(({ from, to }) => {
      const target = `${from.slice(0, from.lastIndexOf('/'))}/${to}`;
      let error: string | null = null;
      if (!disk.has(from)) error = 'The original file does not exist';
      else if (disk.has(target)) error = 'A file with the same name already exists; nothing was overwritten';
      else {
        disk.delete(from);
        disk.add(target);
      }
      return { from, to, ok: error === null, error };
    }),
  );
  startLang();
  setLang('en');
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
});

function onDisk(...paths: string[]): void {
  for (const path of paths) disk.add(path);
}

const button = (root: HTMLElement, caption: RegExp | string) => {
  const found = Array.from(root.querySelectorAll('button')).find((one) =>
    typeof caption === 'string' ? textOf(one) === caption : caption.test(textOf(one)),
  );
  if (!found) throw new Error(`no button ${String(caption)}`);
  return found;
};
const field = (root: HTMLElement, label: string) => {
  const labelElement = Array.from(root.querySelectorAll('label')).find((one) => textOf(one) === label);
  return Array.from(root.querySelectorAll('input')).find((input) => input.id === labelElement?.htmlFor) as HTMLInputElement;
};
const previewLabel = (root: HTMLElement) => Array.from(root.querySelectorAll('.field-label'), textOf).find((text) => text.startsWith('Preview')) ?? null;
const rows = (root: HTMLElement) => Array.from(root.querySelectorAll('.rename-row'), (row) => textOf(row));
const resultLines = (root: HTMLElement) => Array.from(root.querySelectorAll('.rename-result'), (line) => Array.from(line.children, textOf).join(' | '));
const notices = (root: HTMLElement) => Array.from(root.querySelectorAll('.notice'), textOf);
const pairsSent = () => bridge.callsOf('rename_files').map((args) => args.pairs);

async function pick(root: HTMLElement, paths: string[]): Promise<void> {
  picked = paths;
  click(button(root, 'Choose files'));
  await settle();
}

describe('RenamePanel', () => {
  it('starts empty, or with the file the ring handed over', () => {
    const first = render(<RenamePanel />);
    expect(textOf(first.container.querySelector('.file-pick-status'))).toBe('No files yet');
    expect(notices(first.container)).toEqual([
      'Pick files to preview the new names. Nothing on disk changes until you press Apply to files: ' +
        "files are renamed in place — nothing is moved, overwritten or deleted, and anything that can't be renamed gets a reason.",
    ]);
    expect([button(first.container, 'Apply to files (0)').disabled, button(first.container, 'Undo last rename').disabled, button(first.container, 'Clear').disabled]).toEqual([true, true, true]);
    first.unmount();

    setPendingFile('/home/me/photo.jpg');
    const { container } = render(<RenamePanel />);
    expect(textOf(container.querySelector('.file-pick-status'))).toBe('1 selected');
    expect(rows(container)).toEqual(['photo.jpg→photo.jpg']);
    expect(previewLabel(container)).toBe('Preview (0 of 1 will be renamed)');
  });

  it('adds picked files in batches, each path once whatever its letter case', async () => {
    const { container } = render(<RenamePanel />);
    await pick(container, ['/p/a.txt', '/p/b.txt']);
    await pick(container, ['/P/A.TXT', '/q/c.txt']);
    await pick(container, []);
    expect(textOf(container.querySelector('.file-pick-status'))).toBe('3 selected');
    expect(rows(container)).toEqual(['a.txt→a.txt', 'b.txt→b.txt', 'c.txt→c.txt']);

    bridge.fail('pick_files', 'the dialog broke');
    click(button(container, 'Choose files'));
    await settle();
    expect(notices(container)).toEqual(['Failed to pick files: the dialog broke']);
    expect(rows(container)).toHaveLength(3);
  });

  it('numbers the new names, renames the files and undoes the batch once', async () => {
    onDisk('/p/a.jpg', '/p/b.jpg', '/q/c.jpg', '/a-root.jpg');
    const { container } = render(<RenamePanel />);
    await pick(container, ['/p/a.jpg', '/p/b.jpg', '/q/c.jpg', '/a-root.jpg']);
    typeInto(field(container, 'Add prefix'), 'IMG_');
    expect(rows(container)).toEqual(['a.jpg→IMG_a01.jpg', 'b.jpg→IMG_b02.jpg', 'c.jpg→IMG_c03.jpg', 'a-root.jpg→IMG_a-root04.jpg']);
    typeInto(field(container, 'Start number'), '');
    expect(rows(container)[0]).toBe('a.jpg→IMG_a.jpg');
    typeInto(field(container, 'Start number'), '9');
    expect(previewLabel(container)).toBe('Preview (4 of 4 will be renamed)');

    click(button(container, 'Apply to files (4)'));
    await settle();
    expect(pairsSent()).toEqual([
      [
        { from: '/p/a.jpg', to: 'IMG_a09.jpg' },
        { from: '/p/b.jpg', to: 'IMG_b10.jpg' },
        { from: '/q/c.jpg', to: 'IMG_c11.jpg' },
        { from: '/a-root.jpg', to: 'IMG_a-root12.jpg' },
      ],
    ]);
    expect([...disk].sort()).toEqual(['/IMG_a-root12.jpg', '/p/IMG_a09.jpg', '/p/IMG_b10.jpg', '/q/IMG_c11.jpg']);
    expect(notices(container)).toEqual(['4 succeeded. ']);
    expect(resultLines(container)[0]).toBe('OK | a.jpg → IMG_a09.jpg');
    // The entries hold the new names; the options stay and apply to them.
    expect(rows(container)[0]).toBe('IMG_a09.jpg→IMG_IMG_a0909.jpg');

    click(button(container, 'Undo last rename'));
    await settle();
    expect(pairsSent()[1]).toEqual([
      { from: '/p/IMG_a09.jpg', to: 'a.jpg' },
      { from: '/p/IMG_b10.jpg', to: 'b.jpg' },
      { from: '/q/IMG_c11.jpg', to: 'c.jpg' },
      { from: '/IMG_a-root12.jpg', to: 'a-root.jpg' },
    ]);
    expect([...disk].sort()).toEqual(['/a-root.jpg', '/p/a.jpg', '/p/b.jpg', '/q/c.jpg']);
    expect(rows(container)[0]).toBe('a.jpg→IMG_a09.jpg');
    expect(button(container, 'Undo last rename').disabled).toBe(true);
  });

  it('lists each failure with its reason, keeps failed entries and undoes only what was renamed', async () => {
    onDisk('/p/a.txt', '/p/b.txt', '/p/b-new.txt');
    const { container } = render(<RenamePanel />);
    await pick(container, ['/p/a.txt', '/p/b.txt']);
    typeInto(field(container, 'Add suffix'), '-new');
    typeInto(field(container, 'Start number'), '0');
    click(button(container, 'Apply to files (2)'));
    await settle();
    expect(notices(container)).toEqual(['1 succeeded, 1 failed. Failed files were left untouched; see the reason below.']);
    expect(resultLines(container)).toEqual([
      'OK | a.txt → a-new.txt',
      'Failed | b.txt → b-new.txt | A file with the same name already exists; nothing was overwritten',
    ]);
    expect(rows(container)).toEqual(['a-new.txt→a-new-new.txt', 'b.txt→b-new.txt']);

    // A batch where nothing succeeds leaves the undo of the last one.
    typeInto(field(container, 'Add suffix'), '');
    typeInto(field(container, 'Find'), 'b');
    typeInto(field(container, 'Replace with'), 'B-new');
    disk.delete('/p/b.txt');
    click(button(container, 'Apply to files (1)'));
    await settle();
    expect(notices(container)).toEqual(['0 succeeded, 1 failed. Failed files were left untouched; see the reason below.']);
    click(button(container, 'Undo last rename'));
    await settle();
    expect(pairsSent()[2]).toEqual([{ from: '/p/a-new.txt', to: 'a.txt' }]);
    expect(disk.has('/p/a.txt')).toBe(true);
  });

  it('holds back rows that would share a name or take another listed file’s name', async () => {
    const { container } = render(<RenamePanel />);
    await pick(container, ['/one/a.txt', '/two/b.txt', '/two/c.txt']);
    click(container.querySelector('input[type="checkbox"]'));
    typeInto(field(container, 'Find'), '^[ab]$');
    typeInto(field(container, 'Replace with'), 'x');
    expect(rows(container)).toEqual([
      'a.txt→x.txtSeveral files would end up with the same name',
      'b.txt→x.txtSeveral files would end up with the same name',
      'c.txt→c.txt',
    ]);
    expect(previewLabel(container)).toBe('Preview (0 of 3 will be renamed, 2 skipped due to conflicts)');
    expect(button(container, 'Apply to files (0)').disabled).toBe(true);

    typeInto(field(container, 'Find'), '^a$');
    typeInto(field(container, 'Replace with'), 'C');
    expect(rows(container)[0]).toBe('a.txt→C.txtClashes with another selected file');
    typeInto(field(container, 'Find'), '(');
    expect(rows(container)).toEqual(['a.txt→a.txt', 'b.txt→b.txt', 'c.txt→c.txt']);
  });

  it('shows a failed call and keeps the list; Clear empties all but the options', async () => {
    onDisk('/p/a.txt');
    const { container } = render(<RenamePanel />);
    await pick(container, ['/p/a.txt']);
    typeInto(field(container, 'Add prefix'), 'new_');
    bridge.fail('rename_files', 'invalid args `pairs` for command `rename_files`: invalid type');
    click(button(container, 'Apply to files (1)'));
    await settle();
    expect(notices(container)).toEqual(['Rename failed: invalid args `pairs` for command `rename_files`: invalid type']);
    expect(rows(container)).toEqual(['a.txt→new_a01.txt']);
    expect(button(container, 'Apply to files (1)').disabled).toBe(false);

    click(button(container, 'Clear'));
    expect(rows(container)).toEqual([]);
    expect(notices(container)).toHaveLength(1);
    expect(field(container, 'Add prefix').value).toBe('new_');
  });

  it('shows a failed undo call and keeps the undo', async () => {
    onDisk('/p/a.txt');
    const { container } = render(<RenamePanel />);
    await pick(container, ['/p/a.txt']);
    typeInto(field(container, 'Add prefix'), 'new_');
    click(button(container, 'Apply to files (1)'));
    await settle();
    bridge.fail('rename_files', 'backend bridge unavailable');
    click(button(container, 'Undo last rename'));
    await settle();
    expect(notices(container)).toEqual(['Undo failed: backend bridge unavailable']);
    expect(button(container, 'Undo last rename').disabled).toBe(false);
  });
});
