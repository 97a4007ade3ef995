// Starts the minimal WebEngine program (bench/minimal) the way the harness starts the toolbox:
// its own HOME, the same engine environment, DevTools on a free port.
import fsp from 'node:fs/promises';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { repoRoot, until } from '../../tests/e2e/lib/harness.mjs';
import { startProcess, stopProcess } from '../../tests/e2e/lib/processes.mjs';

const require = createRequire(path.join(repoRoot, 'tests/e2e/package.json'));
const puppeteer = require('puppeteer-core');

export const minimalExe =
  process.env.TAVRIN_MINIMAL_EXE ?? path.join(path.dirname(process.env.TAVRIN_EXE ?? path.join(repoRoot, 'build', 'x')), 'bench', 'tavrin-minimal-page');

function freePort() {
  return new Promise((resolve, reject) => {
    const srv = net.createServer();
    srv.listen(0, '127.0.0.1', () => {
      const { port } = srv.address();
      srv.close(() => resolve(port));
    });
    srv.on('error', reject);
  });
}

/** A running minimal program; `channel` gives its page the bare web channel; `env` is added to its environment. */
export async function launchMinimal(display, { channel = false, home, env: extraEnv = {} } = {}) {
  const dir = home ?? (await fsp.mkdtemp(path.join(os.tmpdir(), 'tavrin-minimal-')));
  const port = await freePort();
  const env = display.env({
    HOME: dir,
    XDG_RUNTIME_DIR: dir,
    QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}`,
    // Drawn as the toolbox draws its web views unless told otherwise: the two draw alike.
    QT_QUICK_BACKEND: process.env.QT_QUICK_BACKEND ?? 'software',
    ...(process.getuid && process.getuid() === 0 ? { QTWEBENGINE_DISABLE_SANDBOX: '1' } : {}),
    ...extraEnv,
  });
  const t0 = Date.now();
  const proc = startProcess(minimalExe, channel ? ['--channel'] : [], { env, cwd: dir, stdio: ['ignore', 'ignore', 'pipe'] });
  const base = `http://127.0.0.1:${port}`;
  await until(
    async () => (await (await fetch(`${base}/json/list`)).json()).some((t) => t.type === 'page'),
    { timeout: 30000, interval: 20, what: 'the minimal page' },
  );
  const browser = await puppeteer.connect({ browserURL: base, defaultViewport: null });
  const target = await browser.waitForTarget((t) => t.type() === 'page');
  const page = await target.page();
  return {
    proc,
    t0,
    page,
    async stop() {
      browser.disconnect();
      await stopProcess(proc);
      if (!home) await fsp.rm(dir, { recursive: true, force: true });
    },
  };
}
