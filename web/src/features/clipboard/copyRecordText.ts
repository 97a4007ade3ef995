import { clipboardCopy } from '../../host/commands';
import { copyWithHiddenArea } from '../../kit/copyText';

/**
 * Puts a record's text back on the system clipboard through the backend, which does not record
 * its own write. Only when that call fails does the page copy by itself (then the history does
 * record the text). Resolves to whether the text reached the clipboard.
 */
export async function copyRecordText(text: string): Promise<boolean> {
  try {
    return (await clipboardCopy({ text })) === true;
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
