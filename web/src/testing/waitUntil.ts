import { act } from 'react';

/**
 * Lets React render and outside work (the stand-in service) answer until `check` holds; fails
 * after `timeoutMs` naming `what`. For screens whose state arrives over the network.
 */
export async function waitUntil(check: () => boolean, what: string, timeoutMs = 5000): Promise<void> {
  const end = Date.now() + timeoutMs;
  while (!check()) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await act(async () => {
      await new Promise((resolve) => setTimeout(resolve, 5));
    });
  }
}
