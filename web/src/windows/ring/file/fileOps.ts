import type { TextKey } from '../../../i18n';
import { findTool, type ToolCategory, type ToolId, type ToolInfo } from '../../../tools/registry';

// The operations the ring offers for a dropped file, in ring order, and which files each accepts.

export type FileOpId =
  | 'ocr'
  | 'qr'
  | 'compress'
  | 'resize'
  | 'count'
  | 'dedupe'
  | 'trim'
  | 'upper'
  | 'lower'
  | 'replace'
  | 'json'
  | 'base64'
  | 'url'
  | 'hash'
  | 'rename'
  | 'convert'
  | 'unzip'
  | 'gif2mp4';

/** instant: runs inside the ring; panel: opens its tool's panel with the file; convert: the conversion ring. */
export type FileOpKind = 'instant' | 'panel' | 'convert';

/** What `fileops_text` calls the operation. */
export type TextOp = 'count' | 'dedupe' | 'trim' | 'upper' | 'lower' | 'json' | 'base64' | 'url';

type Acceptance = 'image' | 'text' | 'any' | 'convertible' | 'archive' | 'gif';

/** The file as `fileops_probe` describes it. */
export interface ProbedFile {
  path: string;
  name: string;
  size: number;
  /** Lower case, no dot; empty when the name has none. */
  ext: string;
  isText: boolean;
}

export interface FileOp {
  id: FileOpId;
  tool: ToolInfo;
  kind: FileOpKind;
  textOp?: TextOp;
  accepts: Acceptance;
}

interface FileOpEntry {
  id: FileOpId;
  tool: ToolId;
  kind: FileOpKind;
  textOp?: TextOp;
  accepts: Acceptance;
}

const fileOpEntries: readonly FileOpEntry[] = [
  { id: 'ocr', tool: 'ocr', kind: 'instant', accepts: 'image' },
  { id: 'qr', tool: 'qrcode', kind: 'instant', accepts: 'image' },
  { id: 'compress', tool: 'image-compress', kind: 'instant', accepts: 'image' },
  { id: 'resize', tool: 'image-resize', kind: 'panel', accepts: 'image' },
  { id: 'count', tool: 'word-count', kind: 'instant', textOp: 'count', accepts: 'text' },
  { id: 'dedupe', tool: 'dedupe', kind: 'instant', textOp: 'dedupe', accepts: 'text' },
  { id: 'trim', tool: 'trim', kind: 'instant', textOp: 'trim', accepts: 'text' },
  { id: 'upper', tool: 'case', kind: 'instant', textOp: 'upper', accepts: 'text' },
  { id: 'lower', tool: 'case', kind: 'instant', textOp: 'lower', accepts: 'text' },
  { id: 'replace', tool: 'replace', kind: 'panel', accepts: 'text' },
  { id: 'json', tool: 'json', kind: 'instant', textOp: 'json', accepts: 'text' },
  { id: 'base64', tool: 'base64', kind: 'instant', textOp: 'base64', accepts: 'text' },
  { id: 'url', tool: 'url', kind: 'instant', textOp: 'url', accepts: 'text' },
  { id: 'hash', tool: 'file-hash', kind: 'instant', accepts: 'any' },
  { id: 'rename', tool: 'rename', kind: 'panel', accepts: 'any' },
  { id: 'convert', tool: 'convert', kind: 'convert', accepts: 'convertible' },
  { id: 'unzip', tool: 'unzip', kind: 'instant', accepts: 'archive' },
  { id: 'gif2mp4', tool: 'gif2mp4', kind: 'instant', accepts: 'gif' },
];

/** The operations whose tool is in the registry, in ring order. */
export function buildFileOps(lookUp: (id: ToolId) => ToolInfo | undefined = findTool): FileOp[] {
  return fileOpEntries.flatMap((entry) => {
    const tool = lookUp(entry.tool);
    return tool ? [{ ...entry, tool }] : [];
  });
}

export const fileOps: readonly FileOp[] = buildFileOps();

export const imageExts: readonly string[] = ['png', 'jpg', 'jpeg', 'webp', 'gif', 'bmp', 'ico'];
export const archiveExts: readonly string[] = ['zip', '7z', 'tar', 'gz', 'tgz'];

export function isImageExt(ext: string): boolean {
  return imageExts.includes(ext);
}

/**
 * Whether an operation handles the file; `targets` are the conversion formats the service offers
 * for its extension (empty when the service could not be reached).
 */
export function acceptsFile(op: FileOp, file: ProbedFile, targets: readonly string[]): boolean {
  switch (op.accepts) {
    case 'image':
      return isImageExt(file.ext);
    case 'text':
      return file.isText;
    case 'any':
      return true;
    case 'convertible':
      return targets.length > 0;
    case 'archive':
      return archiveExts.includes(file.ext);
    case 'gif':
      return file.ext === 'gif';
  }
}

/** Every operation that handles the file, in any category. */
export function acceptedOps(file: ProbedFile, targets: readonly string[], ops: readonly FileOp[] = fileOps): FileOp[] {
  return ops.filter((op) => acceptsFile(op, file, targets));
}

/** The operations of one category that handle the file. */
export function opsInCategory(accepted: readonly FileOp[], category: string): FileOp[] {
  return accepted.filter((op) => op.tool.category === (category as ToolCategory));
}

export function opNameKey(op: FileOp): TextKey {
  return `shell.file.op.${op.id}.name`;
}

export function opDescKey(op: FileOp): TextKey {
  return `shell.file.op.${op.id}.desc`;
}

/** The kind of file the centre names: image by extension, else text by the probe, else file. */
export function fileKindKey(file: ProbedFile): TextKey {
  if (isImageExt(file.ext)) return 'shell.file.kind.image';
  return file.isText ? 'shell.file.kind.text' : 'shell.file.kind.binary';
}
