import { afterAll, beforeAll, beforeEach } from 'vitest';
import { startStandIn, type StandIn } from './standIn';

/** Where the service client of a test file goes: the file's stand-in once started (see setup.ts). */
export const standInTarget: { base: string | null } = { base: null };

/**
 * Starts one stand-in service for a test file and sends the service client there; each test
 * begins with empty local storage, an empty request log, no planned failures and no chat script.
 */
export function serveStandIn(): { readonly current: StandIn } {
  const holder: { current: StandIn | null } = { current: null };
  beforeAll(async () => {
    holder.current = await startStandIn();
    standInTarget.base = holder.current.base;
  });
  afterAll(async () => {
    standInTarget.base = null;
    await holder.current?.close();
  });
  beforeEach(() => {
    localStorage.clear();
    holder.current?.requests.splice(0);
    holder.current?.clearFaults();
    holder.current?.resetChat();
  });
  return {
    get current() {
      if (!holder.current) throw new Error('the stand-in service has not started');
      return holder.current;
    },
  };
}
