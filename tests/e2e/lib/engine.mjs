// The stand-in computer-control engine (tests/tools/vorl.exe) for the tests that run it.
import fs from 'node:fs';
import path from 'node:path';
import { repoRoot } from './harness.mjs';

/** Copies the stand-in engine into a folder of `dir` and answers that folder. */
export function installStandInEngine(dir) {
  const folder = path.join(dir, 'engine');
  fs.mkdirSync(folder, { recursive: true });
  const exe = path.join(folder, 'vorl.exe');
  fs.copyFileSync(path.join(repoRoot, 'tests', 'tools', 'vorl.exe'), exe);
  fs.chmodSync(exe, 0o755);
  return folder;
}
