// The rename panel's plan: the files, their new names from the options, and the rows held back.

/** One listed file. Paths are the system's: "/" alone separates folders ("\" may be part of a name). */
export interface RenameFile {
  path: string;
  name: string;
  base: string;
  /** With its dot: photo.jpg gives .jpg; empty when the name has no dot past its first character. */
  ext: string;
}

export interface RenameOptions {
  find: string;
  replace: string;
  prefix: string;
  suffix: string;
  startIndex: number;
  useRegex: boolean;
}

export const startOptions: RenameOptions = { find: '', replace: '', prefix: '', suffix: '', startIndex: 1, useRegex: false };

export type RowBlock = 'duplicate' | 'conflict';

export interface PreviewRow {
  path: string;
  from: string;
  to: string;
  changed: boolean;
  block: RowBlock | null;
}

export function folderOf(path: string): string {
  return path.slice(0, Math.max(path.lastIndexOf('/'), 0));
}

export function nameOf(path: string): string {
  return path.slice(path.lastIndexOf('/') + 1);
}

/** The path of `name` in `folder`; a file at the root keeps its leading "/". */
export function joinPath(folder: string, name: string, rooted: boolean): string {
  if (folder === '') return rooted ? `/${name}` : name;
  return `${folder}/${name}`;
}

/** The path a file takes with a new name, in the same folder. */
export function renamedPath(path: string, name: string): string {
  return joinPath(folderOf(path), name, path.startsWith('/'));
}

export function fileOf(path: string): RenameFile {
  const name = nameOf(path);
  const dot = name.lastIndexOf('.');
  if (dot <= 0) return { path, name, base: name, ext: '' };
  return { path, name, base: name.slice(0, dot), ext: name.slice(dot) };
}

/** The start number as typed: an empty or invalid entry counts as 0. */
export function parseStartIndex(text: string): number {
  const value = Number(text.trim());
  return text.trim() !== '' && Number.isInteger(value) && value >= 0 ? value : 0;
}

/** The find-and-replace of the options, or null when a regular expression does not compile. */
function replacer(options: RenameOptions): ((text: string) => string) | null {
  const { find, replace } = options;
  if (find === '') return (text) => text;
  if (!options.useRegex) return (text) => text.split(find).join(replace);
  try {
    const pattern = new RegExp(find, 'g');
    return (text) => text.replace(pattern, replace);
  } catch {
    return null;
  }
}

function numbered(n: number): string {
  return String(n).padStart(2, '0');
}

/** The new name of the file at `index` of the list. */
export function newName(file: RenameFile, index: number, options: RenameOptions): string {
  const replaceIn = replacer(options) ?? ((text: string) => text);
  let base = replaceIn(file.base);
  const ext = replaceIn(file.ext);
  const { prefix, suffix, startIndex } = options;
  if (startIndex > 0 && (prefix !== '' || suffix !== '')) base = `${prefix}${base}${suffix}${numbered(startIndex + index)}`;
  else base = `${prefix}${base}${suffix}`;
  return base + ext;
}

/**
 * One row per file in list order. Names are compared in lower case and without their folders:
 * a changed row whose new name another changed row also takes is a duplicate; else one whose
 * new name is the current name of another listed file clashes with it.
 */
export function previewRows(files: readonly RenameFile[], options: RenameOptions): PreviewRow[] {
  const rows = files.map((file, index) => {
    const to = newName(file, index, options);
    return { path: file.path, from: file.name, to, changed: to !== file.name, block: null as RowBlock | null };
  });
  const targets = new Map<string, number>();
  for (const row of rows) {
    if (row.changed) targets.set(row.to.toLowerCase(), (targets.get(row.to.toLowerCase()) ?? 0) + 1);
  }
  const current = new Map<string, number>();
  for (const file of files) current.set(file.name.toLowerCase(), (current.get(file.name.toLowerCase()) ?? 0) + 1);
  for (const row of rows) {
    if (!row.changed) continue;
    const target = row.to.toLowerCase();
    const others = (current.get(target) ?? 0) - (target === row.from.toLowerCase() ? 1 : 0);
    if ((targets.get(target) ?? 0) > 1) row.block = 'duplicate';
    else if (others > 0) row.block = 'conflict';
  }
  return rows;
}

export function rowsToApply(rows: readonly PreviewRow[]): PreviewRow[] {
  return rows.filter((row) => row.changed && row.block === null);
}

/** Appends the paths not yet listed (letter case aside), in their order. */
export function addFiles(files: readonly RenameFile[], paths: readonly string[]): RenameFile[] {
  const listed = new Set(files.map((file) => file.path.toLowerCase()));
  const added = [...files];
  for (const path of paths) {
    if (listed.has(path.toLowerCase())) continue;
    listed.add(path.toLowerCase());
    added.push(fileOf(path));
  }
  return added;
}
