// The stand-in service's fixed loopback address for the test build of the toolbox. Run directly,
// it prints the base address that scripts/test builds the pages with.
import { fileURLToPath } from 'node:url';

export const standInPort = 47613;
export const standInBase = `http://127.0.0.1:${standInPort}/ai`;

if (process.argv[1] === fileURLToPath(import.meta.url)) console.log(standInBase);
