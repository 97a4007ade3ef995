/**
 * A stand-in for the page's `Image` where every picture has one size and loads on the next
 * turn; for `vi.stubGlobal('Image', ...)`, since jsdom decodes nothing.
 */
export function imagesOfSize(width: number, height: number) {
  return class LoadedImage {
    naturalWidth = width;
    naturalHeight = height;
    onload: (() => void) | null = null;
    onerror: (() => void) | null = null;
    set src(_url: string) {
      setTimeout(() => this.onload?.(), 0);
    }
  };
}
