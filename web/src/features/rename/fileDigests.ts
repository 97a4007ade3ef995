// The digests of a chosen file, computed by workers while the page stays free. Several readers
// read slices of the file at once (one reader alone waits on each hop from the browser); the
// page puts the slices back in file order and passes each along a chain of hashers, one
// per digest, so that the digests run side by side. A slice moves between threads without being
// copied, and the reading stays a few slices ahead of the slowest digest, so memory stays small
// whatever the file's size.
import type { DigestName } from './digests';
import type { DigestWorker, FromWorker } from './fileDigestMessages';

/** Bytes of one slice, the unit of reading ahead. */
export const defaultSliceBytes = 8 * 1024 * 1024;

/** Readers for a machine with `cores` logical processors: some left for the hashers and the page. */
export function readerCountFor(cores: number): number {
  return Math.max(1, Math.min(4, cores - 1));
}

interface Run {
  file: File;
  slices: number;
  /** The next slice to ask a reader for. */
  issued: number;
  /** The slice that goes to the first hasher next. */
  delivering: number;
  /** Slices that every hasher has taken in. */
  digested: number;
  /** Slices asked for, by number: their bytes once read, until their turn comes. */
  waiting: Map<number, Uint8Array | null>;
  hexes: string[];
  resolve: (hexes: string[]) => void;
  reject: (failure: Error) => void;
}

export class FileDigester {
  private readonly readers: DigestWorker[] = [];
  private readonly hashers: DigestWorker[] = [];
  private hasherCount = 0;
  private run: Run | null = null;
  private broken: Error | null = null;

  /**
   * `spawn` starts a worker; `readerCount` readers at most share the reading; `sliceBytes` is
   * the size of a slice.
   */
  constructor(
    private readonly spawn: () => DigestWorker,
    private readonly readerCount: number,
    private readonly sliceBytes: number = defaultSliceBytes,
  ) {}

  /** The digests `names` of `file`, as lower-case hexadecimal in the order of `names`. */
  digests(file: File, names: readonly DigestName[]): Promise<string[]> {
    if (this.broken) return Promise.reject(this.broken);
    if (this.run) return Promise.reject(new Error('one file at a time'));
    return new Promise<string[]>((resolve, reject) => {
      const slices = Math.ceil(file.size / this.sliceBytes);
      while (this.readers.length < Math.min(this.readerCount, slices)) this.addWorker(this.readers, (index, message) => this.fromReader(index, message));
      while (this.hashers.length < names.length) this.addWorker(this.hashers, (index, message) => this.fromHasher(index, message));
      this.hasherCount = names.length;
      this.run = { file, slices, issued: 0, delivering: 0, digested: 0, waiting: new Map(), hexes: [], resolve, reject };
      names.forEach((name, index) => this.hashers[index].post({ type: 'start', name, passOn: index < names.length - 1 }));
      if (slices === 0) this.hashers[0].post({ type: 'finish' });
      else this.askReaders();
    });
  }

  /** Ends every worker; a running computation fails. */
  close(): void {
    this.fail(new Error('closed'));
  }

  private addWorker(list: DigestWorker[], onMessage: (index: number, message: FromWorker) => void): void {
    const index = list.length;
    const worker = this.spawn();
    worker.listen(
      (message) => onMessage(index, message),
      (text) => this.fail(new Error(text)),
    );
    list.push(worker);
  }

  private fail(failure: Error): void {
    this.broken ??= failure;
    for (const worker of [...this.readers, ...this.hashers]) worker.terminate();
    this.readers.length = 0;
    this.hashers.length = 0;
    const run = this.run;
    this.run = null;
    run?.reject(failure);
  }

  /** Asks for slices until the reading is as far ahead of the digests as it may be. */
  private askReaders(): void {
    const run = this.run;
    if (!run) return;
    const ahead = 2 * this.readers.length;
    while (run.issued < run.slices && run.issued < run.digested + ahead) {
      const slice = run.issued++;
      const start = slice * this.sliceBytes;
      const end = Math.min(start + this.sliceBytes, run.file.size);
      run.waiting.set(slice, null);
      this.readers[slice % this.readers.length].post({ type: 'read', file: run.file, slice, start, end });
    }
  }

  private fromReader(_index: number, message: FromWorker): void {
    const run = this.run;
    if (!run) return;
    if (message.type === 'failed') {
      this.fail(new Error(message.message));
      return;
    }
    if (message.type !== 'slice' || !run.waiting.has(message.slice)) return;
    run.waiting.set(message.slice, message.bytes);
    this.deliver(run);
  }

  /** Passes on, in file order, every slice whose turn has come. */
  private deliver(run: Run): void {
    const first = this.hashers[0];
    for (let bytes = run.waiting.get(run.delivering); bytes; bytes = run.waiting.get(run.delivering)) {
      run.waiting.delete(run.delivering);
      first.post({ type: 'bytes', bytes }, [bytes.buffer]);
      first.post({ type: 'mark', slice: run.delivering });
      run.delivering += 1;
      if (run.delivering === run.slices) first.post({ type: 'finish' });
    }
  }

  private fromHasher(index: number, message: FromWorker): void {
    const run = this.run;
    if (!run) return;
    const next = index + 1 < this.hasherCount ? this.hashers[index + 1] : null;
    switch (message.type) {
      case 'bytes':
        next?.post({ type: 'bytes', bytes: message.bytes }, [message.bytes.buffer]);
        break;
      case 'mark':
        if (next) next.post({ type: 'mark', slice: message.slice });
        else {
          run.digested = message.slice + 1;
          this.askReaders();
        }
        break;
      case 'digest':
        // Each hasher finishes after the one before it, so it has taken in every byte first.
        run.hexes[index] = message.hex;
        if (next) next.post({ type: 'finish' });
        else {
          this.run = null;
          run.resolve(run.hexes);
        }
        break;
      default:
        break;
    }
  }
}
