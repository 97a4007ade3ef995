import { failedCommand } from '../host/bridge';
import { base64ToBytes, bytesToBase64 } from '../kit/files';
import type { FakeBridge } from './fakeBridge';

export const missingFileText = 'Failed to read file info: No such file or directory (os error 2)';

/**
 * Answers the file commands of a conversion from memory: `files` are there to be read (path ->
 * content), `written` collects what is saved; a saved name is made free as `unique_path` does.
 */
export function fakeFileCommands(bridge: FakeBridge): { files: Map<string, Uint8Array>; written: Map<string, Uint8Array> } {
  const files = new Map<string, Uint8Array>();
  const written = new Map<string, Uint8Array>();
  bridge.respond('file_info', ({ path }) => {
    const data = files.get(String(path));
    if (!data) return failedCommand(missingFileText);
    return { name: String(path).split('/').pop(), size: data.length };
  });
  bridge.respond('read_file_base64', ({ path }) => bytesToBase64(files.get(String(path))!));
  bridge.respond('unique_path', ({ dir, name }) => {
    const taken = (path: string) => files.has(path) || written.has(path);
    let path = `${String(dir)}/${String(name)}`;
    for (let n = 1; taken(path); n += 1) path = `${String(dir)}/${String(name).replace(/(\.[^.]+)$/, ` (${n})$1`)}`;
    return path;
  });
  bridge.respond('write_file_base64', ({ path, data }) => {
    written.set(String(path), base64ToBytes(String(data)));
    return path;
  });
  return { files, written };
}
