import { vorlImage } from '../../../host/commands';

// Images for the model: engine pictures and the user's own, scaled down and sent as JPEG.

export const modelImageWidth = 1280;

/** The largest image file the assistant reads: 24 MiB, as the engine bridge allows. */
export const imageFileLimit = 25165824;

const imageExtension = /\.(png|jpe?g|webp|gif|bmp)$/i;

/** Whether a path names an image by its extension, in any case. */
export function isImagePath(path: string): boolean {
  return imageExtension.test(path);
}

/** The last segment of a path after "/" or "\", the whole path when that segment is empty. */
export function baseName(path: string): string {
  const segment = path.split(/[/\\]/).pop() ?? '';
  return segment === '' ? path : segment;
}

/** A size as the assistant words it: "3.2 MB" from one MiB on, else whole KB, at least 1. */
export function formatImageSize(bytes: number): string {
  if (bytes >= 1048576) return `${(bytes / 1024 / 1024).toFixed(1)} MB`;
  return `${Math.max(1, Math.round(bytes / 1024))} KB`;
}

function loadImage(url: string): Promise<HTMLImageElement | null> {
  return new Promise((resolve) => {
    const image = new Image();
    image.onload = () => resolve(image);
    image.onerror = () => resolve(null);
    image.src = url;
  });
}

/**
 * The image at most `width` wide (never enlarged) as a JPEG of quality 0.75. An image that does
 * not load, a missing canvas or a failed encoding gives the input unchanged.
 */
export async function scaleImageToJpeg(dataUrl: string, width = modelImageWidth): Promise<string> {
  const image = await loadImage(dataUrl);
  if (!image) return dataUrl;
  const factor = Math.min(1, width / Math.max(1, image.naturalWidth));
  const canvas = document.createElement('canvas');
  canvas.width = Math.max(1, Math.round(image.naturalWidth * factor));
  canvas.height = Math.max(1, Math.round(image.naturalHeight * factor));
  try {
    const context = canvas.getContext('2d');
    if (!context) return dataUrl;
    context.drawImage(image, 0, 0, canvas.width, canvas.height);
    const encoded = canvas.toDataURL('image/jpeg', 0.75);
    // A canvas that cannot encode answers "data:,".
    return encoded.startsWith('data:image/') ? encoded : dataUrl;
  } catch {
    return dataUrl;
  }
}

/** An image file read through the engine bridge, scaled for the model; failures reject. */
export async function loadEngineImage(path: string, width = modelImageWidth): Promise<string> {
  const base64 = await vorlImage({ path });
  return scaleImageToJpeg(`data:image/png;base64,${String(base64)}`, width);
}

/** The image for the model, or undefined when it cannot be read. */
export async function loadImageForModel(path: string): Promise<string | undefined> {
  try {
    return await loadEngineImage(path, modelImageWidth);
  } catch {
    return undefined;
  }
}
