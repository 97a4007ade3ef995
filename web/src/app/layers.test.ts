import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { join, posix, relative, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';

// The pages are layered: each folder imports only the folders below it, a feature never imports
// another feature, and only app/ imports the features. This test reads every import of src/.

const srcDir = resolve(__dirname, '..');

const layersBelow: Readonly<Record<string, readonly string[]>> = {
  i18n: [],
  host: ['i18n'],
  kit: ['host', 'i18n'],
  tools: ['kit', 'host', 'i18n'],
  frame: ['tools', 'kit', 'host', 'i18n'],
  windows: ['tools', 'kit', 'host', 'i18n'],
  services: ['kit', 'host', 'i18n'],
  features: ['services', 'tools', 'kit', 'host', 'i18n'],
};

/** The folder a file of src/ belongs to: a layer, `features/<name>`, `app`, `testing` or `entry`. */
function unitOf(path: string): string {
  const parts = path.split('/');
  if (parts.length === 1) return 'entry';
  if (parts[0] === 'features') return parts.length > 2 ? `features/${parts[1]}` : 'unknown';
  if (parts[0] in layersBelow || parts[0] === 'app' || parts[0] === 'testing') return parts[0];
  return 'unknown';
}

function layerOf(unit: string): string {
  return unit.startsWith('features/') ? 'features' : unit;
}

/** Why the import of `target` (a path relative to src/, or outside it) by `file` breaks the layering; null when it does not. */
function importFault(file: string, target: string): string | null {
  const from = unitOf(file);
  const to = target.startsWith('../') ? 'outside' : unitOf(target);
  const isTest = /\.test\.tsx?$/.test(file);
  if (from === 'unknown') return `${file} is in no layer`;
  // Test support may reach the stand-ins that the end-to-end tests share, under tests/.
  if (to === 'outside' && from === 'testing' && target.startsWith('../../tests/')) return null;
  if (to === 'unknown' || to === 'outside') return `${file} imports ${target}, which is in no layer`;
  if (target.endsWith('.css') && from !== to && from !== 'app') return `${file} imports another folder's stylesheet ${target}`;
  if (from === to) return null;
  if (to === 'testing') return isTest || from === 'testing' ? null : `${file} imports test support ${target}`;
  if (from === 'app' || from === 'testing') return null;
  if (from === 'entry') return to === 'app' ? null : `${file} imports ${target}; the entry starts app/ only`;
  if (layerOf(from) === 'features' && layerOf(to) === 'features') return `${file} imports another feature: ${target}`;
  return layersBelow[layerOf(from)].includes(layerOf(to)) ? null : `${file} imports ${target}, which is not below it`;
}

const importPatterns = [
  /\bfrom\s*['"]([^'"]+)['"]/g,
  /^\s*import\s*['"]([^'"]+)['"]/gm,
  /\bimport\(\s*['"]([^'"]+)['"]\s*\)/g,
  /\bvi\.(?:mock|doMock|importActual|importMock)\(\s*['"]([^'"]+)['"]/g,
  /\bdeclare\s+module\s+['"]([^'"]+)['"]/g,
];

/** The module names a source file imports (comments left out). */
function importsOf(source: string): string[] {
  const code = source.replace(/\/\*[\s\S]*?\*\//g, '').replace(/^\s*\/\/.*$/gm, '');
  return importPatterns.flatMap((pattern) => Array.from(code.matchAll(pattern), (match) => match[1]));
}

/** The file an import names, relative to src/: as written, or with the extension or index file it leaves out. */
function resolveImport(file: string, name: string): string {
  const base = posix.normalize(posix.join(posix.dirname(file), name));
  const candidates = [base, `${base}.ts`, `${base}.tsx`, `${base}/index.ts`, `${base}/index.tsx`];
  const found = candidates.find((candidate) => existsSync(join(srcDir, candidate)) && statSync(join(srcDir, candidate)).isFile());
  return found ?? base;
}

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return sourceFiles(path);
    return /\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

describe('the import rule', () => {
  it.each([
    ['host/lang.ts', 'i18n/index.ts', null],
    ['i18n/translate.ts', 'host/lang.ts', 'i18n/translate.ts imports host/lang.ts, which is not below it'],
    ['kit/widgets.tsx', 'host/lang.ts', null],
    ['kit/index.ts', 'tools/handoff.ts', 'kit/index.ts imports tools/handoff.ts, which is not below it'],
    ['tools/panels.ts', 'frame/MainPage.tsx', 'tools/panels.ts imports frame/MainPage.tsx, which is not below it'],
    ['frame/MainPage.tsx', 'tools/panels.ts', null],
    ['frame/MainPage.tsx', 'windows/RingStandIn.tsx', 'frame/MainPage.tsx imports windows/RingStandIn.tsx, which is not below it'],
    ['frame/MainPage.tsx', 'features/clipboard/index.ts', 'frame/MainPage.tsx imports features/clipboard/index.ts, which is not below it'],
    ['windows/BallStandIn.tsx', 'app/pages.tsx', 'windows/BallStandIn.tsx imports app/pages.tsx, which is not below it'],
    ['features/clipboard/index.ts', 'tools/features.ts', null],
    ['features/clipboard/index.ts', 'features/account/session.ts', 'features/clipboard/index.ts imports another feature: features/account/session.ts'],
    ['features/clipboard/RecordView.tsx', 'frame/frameTitle.ts', 'features/clipboard/RecordView.tsx imports frame/frameTitle.ts, which is not below it'],
    ['features/clipboard/ClipboardPanel.tsx', 'kit/kit.css', "features/clipboard/ClipboardPanel.tsx imports another folder's stylesheet kit/kit.css"],
    ['features/clipboard/ClipboardPanel.tsx', 'features/clipboard/clipboard.css', null],
    ['app/modules.ts', 'features/clipboard/index.ts', null],
    ['app/start.ts', 'kit/kit.css', null],
    ['kit/files.ts', 'testing/fakeBridge.ts', 'kit/files.ts imports test support testing/fakeBridge.ts'],
    ['kit/files.test.ts', 'testing/fakeBridge.ts', null],
    ['main.tsx', 'app/start.ts', null],
    ['main.tsx', 'host/boot.tsx', 'main.tsx imports host/boot.tsx; the entry starts app/ only'],
    ['shell/lang.ts', 'i18n/index.ts', 'shell/lang.ts is in no layer'],
    ['kit/files.ts', '../package.json', 'kit/files.ts imports ../package.json, which is in no layer'],
    ['testing/standIn.ts', '../../tests/standin-service/server.mjs', null],
    ['kit/files.test.ts', '../../tests/standin-service/server.mjs', 'kit/files.test.ts imports ../../tests/standin-service/server.mjs, which is in no layer'],
    ['features/account/AccountScreen.tsx', 'services/signIn.ts', null],
    ['services/signIn.ts', 'features/account/index.ts', 'services/signIn.ts imports features/account/index.ts, which is not below it'],
    ['services/relay.ts', 'tools/registry.ts', 'services/relay.ts imports tools/registry.ts, which is not below it'],
    ['frame/MainPage.tsx', 'services/index.ts', 'frame/MainPage.tsx imports services/index.ts, which is not below it'],
  ])('%s importing %s: %s', (file, target, fault) => {
    expect(importFault(file, target)).toBe(fault);
  });

  it('finds every kind of import, but none in comments', () => {
    const source = [
      "import { a } from './a';",
      "import type {\n  B,\n} from '../b';",
      "import './c.css';",
      "export { d } from './d';",
      "type E = typeof import('./e');",
      "vi.mock('./f', () => ({}));",
      "declare module '../g' {}",
      "// import { x } from './commented';",
      "/* import './also-commented'; */",
    ].join('\n');
    expect(importsOf(source).sort()).toEqual(['../b', '../g', './a', './c.css', './d', './e', './f']);
  });
});

describe('the pages', () => {
  it('import only down the layers, never between features', () => {
    const faults: string[] = [];
    const files = sourceFiles(srcDir);
    for (const path of files) {
      const file = relative(srcDir, path).split('\\').join('/');
      for (const name of importsOf(readFileSync(path, 'utf8'))) {
        if (!name.startsWith('.')) continue;
        const fault = importFault(file, resolveImport(file, name));
        if (fault) faults.push(fault);
      }
    }
    expect(files.length).toBeGreaterThan(50);
    expect(faults).toEqual([]);
  });
});
