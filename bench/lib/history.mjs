// Clipboard histories written before the toolbox starts, for the benchmarks that load one.
import fs from 'node:fs';
import path from 'node:path';

/** The history's capacity: a full history has this many records. */
export const capacity = 200;

/** A text of exactly `chars` UTF-16 units that begins with `head`: words and line breaks. */
export function textOf(head, chars) {
  const filler = ' lorem ipsum dolor sit amet 岚舟\n';
  let text = head;
  while (text.length < chars) text += filler;
  return text.slice(0, chars);
}

/** Writes a full history of `chars`-character texts, newest first, into `dataDir`. */
export function writeHistory(dataDir, chars) {
  const now = Date.now();
  const items = Array.from({ length: capacity }, (_, i) => ({ text: textOf(`stored ${i}:`, chars), ts: now - (i + 1) * 60_000 }));
  fs.mkdirSync(dataDir, { recursive: true });
  fs.writeFileSync(path.join(dataDir, 'clipboard.json'), JSON.stringify({ items }));
}
