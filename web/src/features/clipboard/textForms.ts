// Text forms shared by the lists, the record view and the figures. Lengths are UTF-16 code units.

const whiteRun = /\s+/g;

function collapse(text: string): string {
  return text.replace(whiteRun, ' ');
}

/**
 * The text with every run of white space replaced by one blank, then trimmed. With `limit`, only
 * the first `limit` characters of that form, worked out from as little of the text as it takes.
 */
export function singleLine(text: string, limit?: number): string {
  if (limit === undefined || text.length <= limit) {
    const whole = collapse(text).trim();
    return limit === undefined ? whole : whole.slice(0, limit);
  }
  for (let taken = limit * 2; taken < text.length; taken *= 2) {
    // A collapsed prefix of the text is a prefix of the collapsed text; only the end trim differs,
    // and it cannot reach a character that has another one after it.
    const head = collapse(text.slice(0, taken)).trimStart();
    if (head.length > limit) return head.slice(0, limit);
  }
  return collapse(text).trim().slice(0, limit);
}

/** Storage estimate: 3 bytes for each code unit above 127, 1 for each other. */
export function estimateBytes(text: string): number {
  let bytes = text.length;
  for (let i = 0; i < text.length; i += 1) {
    if (text.charCodeAt(i) > 127) bytes += 2;
  }
  return bytes;
}

/** The number of pieces the text splits into at line feeds. */
export function lineCount(text: string): number {
  let lines = 1;
  for (let at = text.indexOf('\n'); at !== -1; at = text.indexOf('\n', at + 1)) lines += 1;
  return lines;
}

/** 32-bit FNV-1a over the UTF-16 code units, as "xxxx xxxx" in lower-case hexadecimal. */
export function recordFingerprint(text: string): string {
  let hash = 2166136261;
  for (let i = 0; i < text.length; i += 1) {
    hash ^= text.charCodeAt(i);
    hash = Math.imul(hash, 16777619) >>> 0;
  }
  const hex = hash.toString(16).padStart(8, '0');
  return `${hex.slice(0, 4)} ${hex.slice(4)}`;
}
