// Every test file starts with the pages' joined string tables, as every window does.
import { vi } from 'vitest';
import { installPageStrings } from '../app/strings';

// The service client calls the stand-in service that a test file starts (serveStandIn), else the
// built-in address. Mocked here because the string tables above already load the client.
vi.mock('../services/serviceBase', async (original) => {
  const actual = await original<typeof import('../services/serviceBase')>();
  const { standInTarget } = await import('./serviceStandIn');
  return {
    ...actual,
    get aiServiceBase() {
      return standInTarget.base ?? actual.aiServiceBase;
    },
  };
});

installPageStrings();
