// The work of one file-hash worker, apart from the worker's own global scope.
import { createDigest, type StreamDigest } from './digests';
import type { FromWorker, ToWorker } from './fileDigestMessages';

type Post = (message: FromWorker, transfer?: Transferable[]) => void;

/** Reads a slice of a file whole; a worker can wait on the read without a task per piece. */
export type ReadBlob = (blob: Blob) => ArrayBuffer | Promise<ArrayBuffer>;

/** The handler of the messages a worker receives; it answers through `post`. */
export function digestWorkerCore(post: Post, readBlob: ReadBlob): (message: ToWorker) => void {
  let digest: StreamDigest | null = null;
  let passOn = false;
  // Slices are read one after another, in the order they were asked for.
  let reading: Promise<void> = Promise.resolve();

  async function readSlice(file: File, slice: number, start: number, end: number): Promise<void> {
    try {
      const bytes = new Uint8Array(await readBlob(file.slice(start, end)));
      post({ type: 'slice', slice, bytes }, [bytes.buffer]);
    } catch (failure) {
      post({ type: 'failed', message: failure instanceof Error ? failure.message : String(failure) });
    }
  }

  return (message) => {
    switch (message.type) {
      case 'read':
        reading = reading.then(() => readSlice(message.file, message.slice, message.start, message.end));
        break;
      case 'start':
        digest = createDigest(message.name);
        passOn = message.passOn;
        break;
      case 'bytes':
        digest?.update(message.bytes);
        if (passOn) post({ type: 'bytes', bytes: message.bytes }, [message.bytes.buffer]);
        break;
      case 'mark':
        post({ type: 'mark', slice: message.slice });
        break;
      case 'finish':
        post({ type: 'digest', hex: digest?.hex() ?? '' });
        digest = null;
        break;
    }
  };
}
