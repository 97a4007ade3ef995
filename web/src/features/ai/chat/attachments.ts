import { errorText } from '../../../host/bridge';
import { translate } from '../../../i18n';
import { pickFiles } from '../../../kit';
import { baseName, formatImageSize, imageFileLimit, isImagePath, loadEngineImage, scaleImageToJpeg } from '../agent';

// The images a user attaches to a chat message: picked from disk or pasted, scaled for the model.

export const maxAttachments = 4;

export interface Attachment {
  id: string;
  name: string;
  /** A JPEG data URL. */
  url: string;
}

/** What adding images gave: the new attachments and the message to show, if any. */
export interface AttachOutcome {
  added: Attachment[];
  error?: string;
}

/** The time in base 36, a dash and five random base-36 characters. */
export function newAttachmentId(): string {
  let tail = '';
  for (let i = 0; i < 5; i += 1) tail += Math.floor(Math.random() * 36).toString(36);
  return `${Date.now().toString(36)}-${tail}`;
}

const limitText = () => translate('shell.ai.attach.limit', { n: maxAttachments });

/** One image to read: its name and how to get its data URL. */
interface ImageSource {
  name: string;
  read: () => Promise<string>;
}

/**
 * Reads as many sources as there is room for, in order. A source that fails is skipped with its
 * message; more sources than room ends with the limit message.
 */
async function readSources(sources: readonly ImageSource[], held: number): Promise<AttachOutcome> {
  const room = Math.max(0, maxAttachments - held);
  if (room === 0) return { added: [], error: limitText() };
  const added: Attachment[] = [];
  let error: string | undefined;
  for (const source of sources.slice(0, room)) {
    try {
      added.push({ id: newAttachmentId(), name: source.name, url: await source.read() });
    } catch (failure) {
      error = translate('shell.ai.attach.failed', { name: source.name, reason: errorText(failure) });
    }
  }
  if (sources.length > room) error = limitText();
  return { added, error };
}

/** Images chosen in the open-file dialog, read through the engine bridge. */
export async function pickAttachments(held: number): Promise<AttachOutcome> {
  let paths: string[];
  try {
    paths = await pickFiles();
  } catch (failure) {
    return { added: [], error: translate('shell.ai.attach.failed', { name: translate('shell.ai.attach'), reason: errorText(failure) }) };
  }
  if (paths.length === 0) return { added: [] };
  const images = paths.filter(isImagePath);
  if (images.length === 0) return { added: [], error: translate('shell.ai.attach.notImage') };
  return readSources(
    images.map((path) => ({ name: baseName(path), read: () => loadEngineImage(path) })),
    held,
  );
}

function readAsDataUrl(file: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => {
      const result = typeof reader.result === 'string' ? reader.result : '';
      // An empty file reads as a data URL with nothing after the comma.
      if (result === '' || result.endsWith(',')) reject(new Error('empty image'));
      else resolve(result);
    };
    reader.onerror = () => reject(new Error(reader.error?.message || 'cannot read image'));
    reader.readAsDataURL(file);
  });
}

/** A pasted image as a scaled JPEG data URL; a file above 24 MiB fails with both sizes. */
export async function readPastedImage(file: Blob): Promise<string> {
  if (file.size > imageFileLimit) throw new Error(`${formatImageSize(file.size)} > ${formatImageSize(imageFileLimit)}`);
  return scaleImageToJpeg(await readAsDataUrl(file));
}

/** The image files on a paste's clipboard, in order. */
export function pastedImages(files: readonly File[]): File[] {
  return files.filter((file) => file.type.startsWith('image/'));
}

/** Pasted image files, each named by itself or by its place among them. */
export function pasteAttachments(images: readonly File[], held: number): Promise<AttachOutcome> {
  return readSources(
    images.map((file, index) => ({
      name: file.name || `${translate('shell.ai.attach')}-${index + 1}.png`,
      read: () => readPastedImage(file),
    })),
    held,
  );
}
