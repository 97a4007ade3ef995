import { readdirSync, readFileSync } from 'node:fs';
import { join, relative, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';

// Scripts load in pieces, but the pages have one style sheet: its rules come in the order of the
// list in styles.ts, whichever piece imports a stylesheet first. A stylesheet left off the list
// would land wherever its first importer's script puts it.

const srcDir = resolve(__dirname, '..');

function stylesheets(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return stylesheets(path);
    return entry.name.endsWith('.css') ? [relative(srcDir, path)] : [];
  });
}

describe('the stylesheet list', () => {
  it('names every stylesheet of the pages once, the shared ones first', () => {
    const listed = Array.from(readFileSync(join(__dirname, 'styles.ts'), 'utf8').matchAll(/^import '\.\.\/([^']+\.css)';$/gm), (match) => match[1]);
    expect(new Set(listed).size).toBe(listed.length);
    expect([...listed].sort()).toEqual(stylesheets(srcDir).sort());
    expect(listed.slice(0, 2)).toEqual(['host/base.css', 'kit/kit.css']);
  });

  it('comes first in the pages\' script, before any page imports a stylesheet', () => {
    const start = readFileSync(join(__dirname, 'start.ts'), 'utf8');
    expect(start.split('\n').find((line) => line.startsWith('import '))).toBe("import './styles';");
    expect(readFileSync(join(srcDir, 'main.tsx'), 'utf8').split('\n').find((line) => line.startsWith('import '))).toBe("import { startPages } from './app/start';");
  });
});
