import { openerOpenUrl } from '../host/commands';

/** Opens an http(s) address in the system's browser through the window shell's link opener. */
export async function openInBrowser(url: string): Promise<void> {
  await openerOpenUrl({ url });
}
