// A stand-in for the browser's Worker that runs the file-hash worker's own code in this thread
// (the test environment starts no workers). Messages arrive in a later task, in order per worker
// but interleaved between workers at random, and transferred bytes are taken from the sender as
// a real transfer takes them.
import { digestWorkerCore } from '../features/rename/digestWorkerCore';
import type { FromWorker, ToWorker } from '../features/rename/fileDigestMessages';

function carried<T extends ToWorker | FromWorker>(message: T, transfer: Transferable[] | undefined): T {
  return transfer?.length && 'bytes' in message ? structuredClone(message, { transfer }) : message;
}

/** A queue that hands its messages on one at a time, each after a short random pause. */
function mailbox<T>(receive: (message: T) => void, stopped: () => boolean): (message: T) => void {
  const queue: T[] = [];
  const next = () => {
    setTimeout(
      () => {
        if (stopped()) return;
        receive(queue.shift() as T);
        if (queue.length > 0) next();
      },
      Math.floor(Math.random() * 3),
    );
  };
  return (message) => {
    queue.push(message);
    if (queue.length === 1) next();
  };
}

export class InProcessDigestWorker {
  onmessage: ((event: MessageEvent<FromWorker>) => void) | null = null;
  onerror: ((event: ErrorEvent) => void) | null = null;
  private terminated = false;
  private readonly toWorker: (message: ToWorker) => void;

  constructor() {
    const stopped = () => this.terminated;
    const toPage = mailbox<FromWorker>((data) => this.onmessage?.({ data } as MessageEvent<FromWorker>), stopped);
    const handle = digestWorkerCore(
      (message, transfer) => toPage(carried(message, transfer)),
      (blob) => blob.arrayBuffer(),
    );
    this.toWorker = mailbox<ToWorker>(handle, stopped);
  }

  postMessage(message: ToWorker, transfer?: Transferable[]): void {
    this.toWorker(carried(message, transfer));
  }

  terminate(): void {
    this.terminated = true;
  }
}
