// A stand-in for xdg-open on PATH: records the arguments it was started with.
import fs from 'node:fs';
import path from 'node:path';

export function installStandInOpener(folder) {
  const bin = path.join(folder, 'bin');
  fs.mkdirSync(bin, { recursive: true });
  const log = path.join(folder, 'opened.log');
  fs.writeFileSync(path.join(bin, 'xdg-open'), `#!/bin/sh\nfor a in "$@"; do printf '%s\\n' "$a" >> '${log}'; done\n`, {
    mode: 0o755,
  });
  return {
    env: { PATH: `${bin}:${process.env.PATH}` },
    opened: () => (fs.existsSync(log) ? fs.readFileSync(log, 'utf8').split('\n').filter(Boolean) : []),
  };
}
