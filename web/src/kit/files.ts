import * as commands from '../host/commands';
import type { FileInfo } from '../host/commands';

// Thin calls of the backend's file commands; a failing command rejects with its error text unchanged.

export type { FileInfo } from '../host/commands';

/** The largest file the replace panel loads as text. */
export const textFileLimit = 1048576;

const chunkBytes = 32768;

/** Standard Base64 with padding; encoded in chunks so no call gets too many arguments. */
export function bytesToBase64(bytes: Uint8Array): string {
  let binary = '';
  for (let start = 0; start < bytes.length; start += chunkBytes) {
    binary += String.fromCharCode(...bytes.subarray(start, start + chunkBytes));
  }
  return btoa(binary);
}

export function base64ToBytes(text: string): Uint8Array<ArrayBuffer> {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i += 1) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

export function formatSize(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1048576) return `${(bytes / 1024).toFixed(1)} KB`;
  if (bytes < 1073741824) return `${(bytes / 1048576).toFixed(2)} MB`;
  return `${(bytes / 1073741824).toFixed(2)} GB`;
}

/** The lower-cased extension; empty for a name without a dot or whose only dot comes first. */
export function fileExt(name: string): string {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(dot + 1).toLowerCase() : '';
}

const imageTypes: Readonly<Record<string, string>> = {
  png: 'image/png',
  jpg: 'image/jpeg',
  jpeg: 'image/jpeg',
  webp: 'image/webp',
  gif: 'image/gif',
  bmp: 'image/bmp',
  ico: 'image/x-icon',
};

/** The image type of a lower-cased extension without its dot; undefined for one that is not an image. */
export function imageTypeOfExt(ext: string): string | undefined {
  return Object.prototype.hasOwnProperty.call(imageTypes, ext) ? imageTypes[ext] : undefined;
}

export function fileInfo(path: string): Promise<FileInfo> {
  return commands.fileInfo({ path });
}

/** The chosen full paths; empty when the user cancels. */
export function pickFiles(): Promise<string[]> {
  return commands.pickFiles();
}

async function readBytes(path: string): Promise<Uint8Array<ArrayBuffer>> {
  return base64ToBytes(await commands.readFileBase64({ path }));
}

export async function loadFile(path: string, name: string, type = 'application/octet-stream'): Promise<File> {
  return new File([await readBytes(path)], name, { type });
}

/** The file as UTF-8 text: a leading byte-order mark is dropped, invalid sequences become U+FFFD. */
export async function readTextFile(path: string): Promise<string> {
  return new TextDecoder('utf-8').decode(await readBytes(path));
}

export type SaveData = Blob | ArrayBuffer | Uint8Array;

async function bytesOf(data: SaveData): Promise<Uint8Array> {
  if (data instanceof Uint8Array) return data;
  if (data instanceof ArrayBuffer) return new Uint8Array(data);
  return new Uint8Array(await data.arrayBuffer());
}

/** Folder and file name of a path; a file directly in the root keeps the root as its folder. */
export function splitPath(path: string): { folder: string; name: string } {
  const cut = Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
  if (cut < 0) return { folder: '', name: path };
  return { folder: cut === 0 ? path.slice(0, 1) : path.slice(0, cut), name: path.slice(cut + 1) };
}

/** The file name with its extension replaced (a leading dot does not start an extension). */
export function renameExtension(name: string, ext: string): string {
  const dot = name.lastIndexOf('.');
  return `${dot > 0 ? name.slice(0, dot) : name}.${ext}`;
}

/**
 * Writes data next to a source file under a free name (never replacing a file) and resolves to
 * the written path.
 */
export async function saveBeside(sourcePath: string, ext: string, data: SaveData): Promise<string> {
  const { folder, name } = splitPath(sourcePath);
  const path = await commands.uniquePath({ dir: folder, name: renameExtension(name, ext) });
  const encoded = bytesToBase64(await bytesOf(data));
  return commands.writeFileBase64({ path, data: encoded });
}
