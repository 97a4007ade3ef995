import { Blob as NodeBlob } from 'node:buffer';
import { createHash } from 'node:crypto';
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang, startLang } from '../../host/lang';
import { installFakeBridge, removeFakeBridge } from '../../testing/fakeBridge';
import { InProcessDigestWorker } from '../../testing/inProcessDigestWorker';
import { cleanup, render, textOf } from '../../testing/render';
import { waitUntil } from '../../testing/waitUntil';
import { extrasFor, md5Limit, shaExtraLimit } from './fileHashes';
import { FileHashPanel } from './FileHashPanel';

beforeEach(() => {
  // The hashing workers run in this thread: the test environment starts no workers.
  vi.stubGlobal('Worker', InProcessDigestWorker);
  installFakeBridge().answer('set_lang', null);
  startLang();
  setLang('en');
});

afterEach(() => {
  vi.unstubAllGlobals();
  cleanup();
  removeFakeBridge();
});

/** A chosen file whose slices give their bytes (jsdom's Blob cannot), or one whose reading fails. */
function chosen(name: string, bytes: Uint8Array | Error): File {
  const file = new File([bytes instanceof Error ? new Uint8Array(3) : bytes.slice()], name);
  Object.defineProperty(file, 'slice', {
    value: (start: number, end: number) =>
      bytes instanceof Error
        ? { arrayBuffer: () => Promise.reject(bytes) }
        : new NodeBlob([bytes]).slice(start, end),
  });
  return file;
}

function choose(root: HTMLElement, files: File[]): void {
  const input = root.querySelector('input[type="file"]') as HTMLInputElement;
  Object.defineProperty(input, 'files', { value: files, configurable: true });
  act(() => {
    input.dispatchEvent(new Event('change', { bubbles: true }));
  });
}

const digest = (algorithm: string, bytes: Uint8Array) => createHash(algorithm).update(bytes).digest('hex');

/** Each shown file as its name, size and rows "label value". */
function shown(root: HTMLElement) {
  return Array.from(root.querySelectorAll('.hash-file'), (file) => ({
    head: textOf(file.querySelector('.hash-file-head')),
    rows: Array.from(file.querySelectorAll('.hash-row'), (row) => `${textOf(row.querySelector('.hash-label'))} ${textOf(row.querySelector('.hash-value'))}`),
  }));
}

const notices = (root: HTMLElement) => Array.from(root.querySelectorAll('.notice'), textOf);

describe('FileHashPanel', () => {
  it('shows the four checksums of each chosen file, in order, with a copy button each', async () => {
    const empty = new Uint8Array(0);
    const text = new TextEncoder().encode('岚舟 hash panel\n'.repeat(300));
    const { container } = render(<FileHashPanel />);
    expect(notices(container)).toEqual([
      'Pick a file to get its MD5 and SHA-1 / SHA-256 / SHA-512 checksums. Everything runs locally, nothing is uploaded. ' +
        'Files over 64 MB only get MD5 and SHA-256; over 256 MB MD5 is skipped too.',
    ]);
    choose(container, [chosen('empty.bin', empty), chosen('notes.txt', text)]);
    expect(notices(container)).toEqual(['Calculating hashes…']);
    await waitUntil(() => shown(container).length === 2, 'two hashed files');
    expect(shown(container)).toEqual(
      [
        ['empty.bin', empty, '0 B'],
        ['notes.txt', text, '5.3 KB'],
      ].map(([name, bytes, size]) => ({
        head: `${String(name)}${String(size)}`,
        rows: [
          `MD5 ${digest('md5', bytes as Uint8Array)}`,
          `SHA-256 ${digest('sha256', bytes as Uint8Array)}`,
          `SHA-1 ${digest('sha1', bytes as Uint8Array)}`,
          `SHA-512 ${digest('sha512', bytes as Uint8Array)}`,
        ],
      })),
    );
    expect(shown(container)[0].rows[0]).toBe('MD5 d41d8cd98f00b204e9800998ecf8427e');
    const copyLabels = Array.from(container.querySelectorAll('.hash-file')[0].querySelectorAll('button'), textOf);
    expect(copyLabels).toEqual(['Copy MD5', 'Copy SHA-256', 'Copy SHA-1', 'Copy SHA-512']);
    expect(notices(container)).toEqual([]);
  });

  it('keeps the previous results when a file of the new choice cannot be read', async () => {
    const { container } = render(<FileHashPanel />);
    choose(container, [chosen('a.txt', new TextEncoder().encode('a'))]);
    await waitUntil(() => shown(container).length === 1, 'one hashed file');
    choose(container, [chosen('b.txt', new TextEncoder().encode('b')), chosen('locked.bin', new Error('The file could not be read'))]);
    await waitUntil(() => notices(container).length === 1 && !notices(container)[0].startsWith('Calculating'), 'the failure');
    expect(notices(container)).toEqual(['Calculation failed: The file could not be read']);
    expect(shown(container).map((file) => file.head)).toEqual(['a.txt1 B']);
  });

  it.each([
    [0, true, true],
    [shaExtraLimit, true, true],
    [shaExtraLimit + 1, true, false],
    [100 * 1048576, true, false],
    [md5Limit, true, false],
    [md5Limit + 1, false, false],
    [300 * 1048576, false, false],
  ])('gives a file of %d bytes MD5 %s and SHA-1 / SHA-512 %s beside SHA-256', (size, md5, sha1AndSha512) => {
    expect(extrasFor(size)).toEqual({ md5, sha1AndSha512 });
  });
});
