/**
 * Puts a text on the system clipboard; resolves to true on success and never throws. The copy is
 * an ordinary clipboard change, so the clipboard history records it.
 */
export async function copyText(text: string): Promise<boolean> {
  if (!text) return false;
  if (navigator.clipboard && window.isSecureContext) {
    try {
      await navigator.clipboard.writeText(text);
      return true;
    } catch {
      // Refused (no focus, no permission): try the copy command below.
    }
  }
  return copyWithHiddenArea(text);
}

/**
 * The last way to the clipboard: a hidden text area (fixed, 1000 px above the view, fully
 * transparent) selected and copied with the browser's copy command. Gives the command's result,
 * false when it throws; the area is gone afterwards either way.
 */
export function copyWithHiddenArea(text: string): boolean {
  const area = document.createElement('textarea');
  area.value = text;
  area.setAttribute('readonly', '');
  area.setAttribute('aria-hidden', 'true');
  area.style.position = 'fixed';
  area.style.top = '-1000px';
  area.style.left = '0';
  area.style.opacity = '0';
  document.body.appendChild(area);
  try {
    area.select();
    return document.execCommand('copy');
  } catch {
    return false;
  } finally {
    area.remove();
  }
}
