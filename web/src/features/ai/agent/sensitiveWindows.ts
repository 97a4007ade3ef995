import { fieldText } from './toolArgs';
import { listWindowsCached } from './windowList';

// Windows the assistant may never touch: banking, payment, trading, wallets, password managers,
// this program itself and the task manager.

export const sensitiveWindowPattern =
  /银行|网银|支付|支付宝|财付通|PayPal|证券|期货|交易|钱包|1Password|KeePass|LastPass|密码|岚舟工具箱|Tavrin Toolbox|任务管理器|Task Manager/i;

export const windowBlockedPrefix = 'WINDOW_BLOCKED：';

// A control character would end the line of a flow file and start another, unchecked one.
// eslint-disable-next-line no-control-regex -- matching control characters is the point
const controlCharacter = /[\u0000-\u001f\u007f]/;

export const controlCharacterRefusal = 'window 参数不能包含换行或控制字符';

/** Whether a window argument holds a line break or another control character. */
export function holdsControlCharacter(window: string): boolean {
  return controlCharacter.test(window);
}

/**
 * Refuses a window argument that names a sensitive window: by its own text, or through any
 * listed window whose id equals it or whose title contains it. Throws "WINDOW_BLOCKED：" and the
 * argument or the matching title; a failed window list is thrown on.
 */
export async function guardWindow(window: string): Promise<void> {
  const key = window.trim().toLowerCase();
  if (key === '') return;
  if (sensitiveWindowPattern.test(window)) throw new Error(windowBlockedPrefix + window);
  const windows = await listWindowsCached();
  for (const entry of windows) {
    const title = fieldText(entry.title);
    // Ids are compared without case, so a hexadecimal id written in capitals is caught too.
    const named = fieldText(entry.hwnd).toLowerCase() === key || title.toLowerCase().includes(key);
    if (named && sensitiveWindowPattern.test(title)) throw new Error(windowBlockedPrefix + title);
  }
}
