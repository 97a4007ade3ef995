// Starts one file-hash worker. Its script travels inside the page's bundle and starts from a
// blob: the pages' own scheme serves no worker scripts.
import InlineWorker from './fileDigests.worker?worker&inline';
import type { DigestWorker, FromWorker } from './fileDigestMessages';

export function spawnDigestWorker(): DigestWorker {
  const worker = new InlineWorker();
  return {
    post: (message, transfer = []) => worker.postMessage(message, transfer),
    listen: (onMessage, onError) => {
      worker.onmessage = (event: MessageEvent<FromWorker>) => onMessage(event.data);
      worker.onerror = (event) => {
        event.preventDefault();
        onError(event.message || 'the hashing worker failed');
      };
    },
    terminate: () => worker.terminate(),
  };
}
