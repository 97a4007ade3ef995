// A stand-in for xdg-open on PATH that acts as the user's browser: it records every address it
// is asked to open and visits http(s) ones once, without following redirects, recording where
// the page sends it next (a sign-in page sends it on to the program's own scheme).
import fs from 'node:fs';
import path from 'node:path';

const visitor = `
import fs from 'node:fs';
const [log, url] = process.argv.slice(2);
const entry = { url, status: null, location: null };
if (/^https?:/i.test(url)) {
  try {
    const response = await fetch(url, { redirect: 'manual' });
    entry.status = response.status;
    entry.location = response.headers.get('location');
  } catch (error) {
    entry.status = String(error);
  }
}
fs.appendFileSync(log, JSON.stringify(entry) + '\\n');
`;

export function installStandInBrowser(folder) {
  const bin = path.join(folder, 'browser-bin');
  fs.mkdirSync(bin, { recursive: true });
  const log = path.join(folder, 'browser.log');
  const script = path.join(folder, 'browser-visit.mjs');
  fs.writeFileSync(script, visitor);
  fs.writeFileSync(path.join(bin, 'xdg-open'), `#!/bin/sh\nexec '${process.execPath}' '${script}' '${log}' "$1"\n`, { mode: 0o755 });
  return {
    env: { PATH: `${bin}:${process.env.PATH}` },
    /** What was opened so far: {url, status, location}. */
    visits: () => (fs.existsSync(log) ? fs.readFileSync(log, 'utf8').split('\n').filter(Boolean).map((line) => JSON.parse(line)) : []),
  };
}
