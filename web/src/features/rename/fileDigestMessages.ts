// What the page and the file-hash workers tell each other. A reader sends the page whole slices
// of a file; a hasher feeds what the page gives it to one digest and, unless it is the last of
// the chain, hands the bytes back so that the page passes them to the next one.
import type { DigestName } from './digests';

export type ToWorker =
  | { type: 'read'; file: File; slice: number; start: number; end: number }
  | { type: 'start'; name: DigestName; passOn: boolean }
  | { type: 'bytes'; bytes: Uint8Array }
  | { type: 'mark'; slice: number }
  | { type: 'finish' };

export type FromWorker =
  | { type: 'slice'; slice: number; bytes: Uint8Array }
  | { type: 'failed'; message: string }
  | { type: 'bytes'; bytes: Uint8Array }
  | { type: 'mark'; slice: number }
  | { type: 'digest'; hex: string };

/** One worker as the page uses it. */
export interface DigestWorker {
  post(message: ToWorker, transfer?: Transferable[]): void;
  listen(onMessage: (message: FromWorker) => void, onError: (text: string) => void): void;
  terminate(): void;
}
