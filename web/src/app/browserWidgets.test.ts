import { readdirSync, readFileSync } from 'node:fs';
import { join, relative, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';

// The browser's own widgets speak English and ignore the theme: the pages use the kit's file
// chooser and dialogs instead. This test reads every page source of src/.

const srcDir = resolve(__dirname, '..');

function sources(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return sources(path);
    return /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

const using = (pattern: RegExp) =>
  sources(srcDir)
    .filter((file) => pattern.test(readFileSync(file, 'utf8')))
    .map((file) => relative(srcDir, file));

describe('the browser\'s own widgets', () => {
  it('show a file input only inside the kit\'s file chooser', () => {
    expect(using(/type=["{'`]+file/)).toEqual(['kit/FilePick.tsx']);
  });

  it('never show a blocking alert, confirm or prompt box', () => {
    expect(using(/(^|[^\w.$])(alert|confirm|prompt)\s*\(|window\.(alert|confirm|prompt)\b/m)).toEqual([]);
  });
});
