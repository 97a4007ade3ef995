import { archiveExtract, fileopsHash, fileopsText, ocrImage, uniquePath, writeFileBase64 } from '../../../host/commands';
import { translate } from '../../../i18n';
import { bytesToBase64, formatSize, loadFile, saveBeside } from '../../../kit';
import { imageTypeOfExt, splitPath } from '../../../kit/files';
import type { FileOp, ProbedFile, TextOp } from './fileOps';
import type { Imaging } from './imaging';
import type { FileRingServices } from './services';

// The instant operations of the ring's file mode: each reads the file through the backend, works
// on it and writes any output beside it under a free name.

export interface OpResult {
  ok: boolean;
  summary: string;
  /** A result the user may copy. */
  text?: string;
  /** A file or folder the operation wrote. */
  outPath?: string;
  error?: string;
}

export interface FileOpEnv {
  services: FileRingServices;
  imaging: Imaging;
}

/** Image quality for re-encoding. */
export const compressQuality = 0.8;
export const ocrLongestSide = 4000;
export const qrLongestSide = 2000;

/** The failure's text without a leading "Error:" and the blanks after it. */
export function failureMessage(error: unknown): string {
  return String(error).replace(/^Error:\s*/, '');
}

/** The name before its last dot; the whole name when that dot comes first or there is none. */
export function fileStem(name: string): string {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : name;
}

export function baseName(path: string): string {
  return splitPath(path).name;
}

/** Writes the bytes into the source's folder under a free variant of `name`; answers the written path. */
export async function writeBeside(sourcePath: string, name: string, bytes: Uint8Array): Promise<string> {
  const { folder } = splitPath(sourcePath);
  const path = await uniquePath({ dir: folder, name });
  return writeFileBase64({ path, data: bytesToBase64(bytes) });
}

async function loadImage(file: ProbedFile): Promise<File> {
  const type = imageTypeOfExt(file.ext);
  if (!type) throw new Error(translate('shell.file.failed'));
  return loadFile(file.path, file.name, type);
}

function blobBytes(blob: Blob): Promise<Uint8Array> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(new Uint8Array(reader.result as ArrayBuffer));
    reader.onerror = () => reject(reader.error ?? new Error(translate('shell.file.failed')));
    reader.readAsArrayBuffer(blob);
  });
}

type Stage = (text: string) => void;

async function runTextOp(op: FileOp, textOp: TextOp, file: ProbedFile, stage: Stage): Promise<OpResult> {
  stage(translate('shell.file.stage.read'));
  const result = await fileopsText({ path: file.path, op: textOp });
  stage(translate('shell.file.stage.text'));
  const n = Array.from(result.output).length;
  switch (textOp) {
    case 'count': {
      const summary = translate('shell.file.sum.count', { chars: result.chars, words: result.words, lines: result.lines });
      return { ok: true, summary, text: summary };
    }
    case 'dedupe':
    case 'trim':
      return { ok: true, summary: translate('shell.file.sum.lines', { before: result.before_lines, after: result.lines }), text: result.output };
    case 'upper':
      return { ok: true, summary: translate('shell.file.sum.upper'), text: result.output };
    case 'lower':
      return { ok: true, summary: translate('shell.file.sum.lower'), text: result.output };
    case 'json':
      return { ok: true, summary: translate('shell.file.sum.json', { lines: result.lines }), text: result.output };
    case 'base64':
      return { ok: true, summary: translate('shell.file.sum.base64', { n }), text: result.output };
    case 'url':
      return { ok: true, summary: translate('shell.file.sum.url', { n }), text: result.output };
    default:
      throw new Error(`no text operation for ${op.id}`);
  }
}

async function runOcr(file: ProbedFile, stage: Stage, env: FileOpEnv): Promise<OpResult> {
  stage(translate('shell.file.stage.read'));
  const image = await loadImage(file);
  stage(translate('shell.file.stage.ocr'));
  const drawn = await env.imaging.draw(image, ocrLongestSide, true);
  const png = await drawn.encode('image/png');
  if (!png) throw new Error(translate('shell.file.failed'));
  const result = await ocrImage({ pngBase64: bytesToBase64(await blobBytes(png)), language: null });
  if (result.text.trim() === '') return { ok: true, summary: translate('shell.file.sum.ocr.empty') };
  return { ok: true, summary: translate('shell.file.sum.ocr', { lines: result.lines.length }), text: result.text };
}

async function runQr(file: ProbedFile, stage: Stage, env: FileOpEnv): Promise<OpResult> {
  stage(translate('shell.file.stage.read'));
  const image = await loadImage(file);
  stage(translate('shell.file.stage.qr'));
  const drawn = await env.imaging.draw(image, qrLongestSide, true);
  const found = env.services.decodeQr(drawn.pixels());
  if (!found) return { ok: true, summary: translate('shell.file.sum.qr.missing') };
  return { ok: true, summary: translate('shell.file.sum.qr', { version: found.version }), text: found.text };
}

async function runCompress(file: ProbedFile, stage: Stage, env: FileOpEnv): Promise<OpResult> {
  stage(translate('shell.file.stage.read'));
  const image = await loadImage(file);
  stage(translate('shell.file.stage.compress'));
  const webp = file.ext === 'webp';
  const drawn = await env.imaging.draw(image, null, !webp);
  const encoded = await drawn.encode(webp ? 'image/webp' : 'image/jpeg', compressQuality);
  if (!encoded) throw new Error(translate('shell.file.failed'));
  const before = image.size;
  const after = encoded.size;
  // A re-encoding that is not smaller is worth nothing: nothing is written.
  if (after >= before) return { ok: true, summary: translate('shell.file.sum.compress.same', { size: formatSize(before) }) };
  stage(translate('shell.file.stage.save'));
  const outPath = await writeBeside(file.path, `${fileStem(file.name)}-min.${webp ? 'webp' : 'jpg'}`, await blobBytes(encoded));
  const pct = Math.round((1 - after / before) * 100);
  const summary = `${translate('shell.file.sum.compress', { before: formatSize(before), after: formatSize(after), pct })} · ${translate('shell.file.sum.saved', { name: baseName(outPath) })}`;
  return { ok: true, summary, outPath };
}

async function runHash(file: ProbedFile, stage: Stage): Promise<OpResult> {
  stage(translate('shell.file.stage.hash'));
  const result = await fileopsHash({ path: file.path });
  return { ok: true, summary: translate('shell.file.sum.hash', { algo: result.algo }), text: result.hex };
}

async function runUnzip(file: ProbedFile, stage: Stage): Promise<OpResult> {
  stage(translate('shell.file.stage.unzip'));
  const result = await archiveExtract({ path: file.path });
  return { ok: true, summary: translate('shell.file.sum.unzip', { files: result.files, name: baseName(result.dir) }), outPath: result.dir };
}

async function runGif2Mp4(file: ProbedFile, stage: Stage, env: FileOpEnv): Promise<OpResult> {
  stage(translate('shell.file.stage.upload'));
  const gif = await loadFile(file.path, file.name, 'image/gif');
  const mp4 = await env.services.runConversion(gif, 'mp4', stage);
  stage(translate('shell.file.stage.save'));
  const outPath = await saveBeside(file.path, 'mp4', mp4);
  return { ok: true, summary: translate('shell.file.sum.gif2mp4', { name: baseName(outPath) }), outPath };
}

function runSteps(op: FileOp, file: ProbedFile, stage: Stage, env: FileOpEnv): Promise<OpResult> {
  if (op.textOp) return runTextOp(op, op.textOp, file, stage);
  switch (op.id) {
    case 'ocr':
      return runOcr(file, stage, env);
    case 'qr':
      return runQr(file, stage, env);
    case 'compress':
      return runCompress(file, stage, env);
    case 'hash':
      return runHash(file, stage);
    case 'unzip':
      return runUnzip(file, stage);
    case 'gif2mp4':
      return runGif2Mp4(file, stage, env);
    default:
      return Promise.reject(new Error(`${op.id} does not run inside the ring`));
  }
}

/** Runs an instant operation; always resolves, a failure of any step giving `ok` false with its text. */
export async function runFileOp(op: FileOp, file: ProbedFile, onStage: Stage, env: FileOpEnv): Promise<OpResult> {
  try {
    return await runSteps(op, file, onStage, env);
  } catch (error) {
    return { ok: false, summary: '', error: failureMessage(error) };
  }
}
