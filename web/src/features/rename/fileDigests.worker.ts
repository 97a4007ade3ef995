// The file-hash panel's worker: reads slices of a chosen file or feeds one digest.
import { digestWorkerCore } from './digestWorkerCore';
import type { FromWorker, ToWorker } from './fileDigestMessages';

const scope = self as unknown as {
  onmessage: ((event: MessageEvent<ToWorker>) => void) | null;
  postMessage(message: FromWorker, transfer?: Transferable[]): void;
};

/** A worker's own synchronous reader of files (the page's type library leaves it out). */
declare class FileReaderSync {
  readAsArrayBuffer(blob: Blob): ArrayBuffer;
}

const handle = digestWorkerCore(
  (message, transfer = []) => scope.postMessage(message, transfer),
  (blob) => new FileReaderSync().readAsArrayBuffer(blob),
);
scope.onmessage = (event) => handle(event.data);
