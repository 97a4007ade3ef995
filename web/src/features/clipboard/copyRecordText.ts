import { invokeCommand } from '../../host/bridge';

/**
 * Puts a record's text back on the system clipboard through the backend, which does not record
 * its own write. Only when that call fails does the page copy by itself (then the history does
 * record the text). Resolves to whether the text reached the clipboard.
 */
export async function copyRecordText(text: string): Promise<boolean> {
  try {
    return (await invokeCommand<unknown>('clipboard_copy', { text })) === true;
  } catch {
    // No backend: copy from the page.
  }
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    return copyWithHiddenArea(text);
  }
}

function copyWithHiddenArea(text: string): boolean {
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
