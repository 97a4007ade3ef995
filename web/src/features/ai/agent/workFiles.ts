import { writeFileBase64 } from '../../../host/commands';
import { bytesToBase64 } from '../../../kit/files';

// Files the tools leave in the engine's work folder: screenshots, annotated images, flow files.

/** A file name in the work folder, joined with exactly one "/". */
export function workPath(workdir: string, name: string): string {
  return `${workdir.replace(/\/+$/, '')}/${name}`;
}

/** A fresh image path: the prefix, "-", the time in base 36, ".png". */
export function workImagePath(workdir: string, prefix: string): string {
  return workPath(workdir, `${prefix}-${Date.now().toString(36)}.png`);
}

/** A fresh flow-file path: "flow-", the time in base 36, ".txt". */
export function flowFilePath(workdir: string): string {
  return workPath(workdir, `flow-${Date.now().toString(36)}.txt`);
}

/** Writes a text as UTF-8; a failure rejects with the command's text. */
export async function writeTextFile(path: string, text: string): Promise<void> {
  await writeFileBase64({ path, data: bytesToBase64(new TextEncoder().encode(text)) });
}
