import { Blob as NodeBlob } from 'node:buffer';
import { createHash } from 'node:crypto';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { InProcessDigestWorker } from '../../testing/inProcessDigestWorker';
import type { DigestName } from './digests';
import { FileDigester, readerCountFor } from './fileDigests';
import { spawnDigestWorker } from './spawnDigestWorker';

beforeEach(() => {
  vi.stubGlobal('Worker', InProcessDigestWorker);
});

afterEach(() => {
  vi.unstubAllGlobals();
});

const algorithms: Record<DigestName, string> = { MD5: 'md5', 'SHA-1': 'sha1', 'SHA-256': 'sha256', 'SHA-512': 'sha512' };

function sample(length: number): Uint8Array {
  const bytes = new Uint8Array(length);
  for (let i = 0; i < length; i += 1) bytes[i] = (i * 131 + (i >> 7)) & 0xff;
  return bytes;
}

/** A file whose slices give `bytes` as the browser's reads do (Node's Blob gives no File). */
function fileOf(bytes: Uint8Array): File {
  const file = new NodeBlob([bytes]) as unknown as File;
  Object.defineProperty(file, 'slice', { value: (start: number, end: number) => new NodeBlob([bytes.subarray(start, end)]) });
  return file;
}

describe('FileDigester', () => {
  it.each([
    // size, slice bytes, readers, digests
    [0, 64, 2, ['SHA-256', 'MD5', 'SHA-1', 'SHA-512']],
    [1, 64, 2, ['SHA-256', 'MD5', 'SHA-1', 'SHA-512']],
    [64, 64, 3, ['SHA-256', 'SHA-512']],
    [1000, 64, 4, ['SHA-256', 'MD5', 'SHA-1', 'SHA-512']],
    [1000, 100, 1, ['SHA-256', 'MD5']],
    [1000, 7, 4, ['SHA-256', 'MD5', 'SHA-1', 'SHA-512']],
    [4099, 128, 3, ['SHA-256']],
  ] as [number, number, number, DigestName[]][])(
    'a %d-byte file in %d-byte slices over %d readers gets the right digests',
    async (size, sliceBytes, readers, names) => {
      const bytes = sample(size);
      const digester = new FileDigester(spawnDigestWorker, readers, sliceBytes);
      const hexes = await digester.digests(fileOf(bytes), names);
      expect(hexes).toEqual(names.map((name) => createHash(algorithms[name]).update(bytes).digest('hex')));
      // The workers stay for the next file.
      const other = sample(size + 3).reverse();
      expect(await digester.digests(fileOf(other), ['SHA-256'])).toEqual([createHash('sha256').update(other).digest('hex')]);
      digester.close();
    },
  );

  it('rejects with the reading failure and then refuses further files', async () => {
    const file = new NodeBlob([sample(1000)]) as unknown as File;
    Object.defineProperty(file, 'slice', {
      value: (start: number, end: number) => ({
        arrayBuffer: () => (start >= 300 ? Promise.reject(new Error('The file could not be read')) : Promise.resolve(new ArrayBuffer(end - start))),
      }),
    });
    const digester = new FileDigester(spawnDigestWorker, 2, 100);
    await expect(digester.digests(file, ['SHA-256', 'MD5'])).rejects.toThrow('The file could not be read');
    await expect(digester.digests(fileOf(sample(10)), ['SHA-256'])).rejects.toThrow('The file could not be read');
  });

  it.each([
    [1, 1],
    [2, 1],
    [4, 3],
    [8, 4],
    [64, 4],
  ])('a machine with %d logical processors gets %d readers', (cores, readers) => {
    expect(readerCountFor(cores)).toBe(readers);
  });
});
