// Which archives the unzip panel takes, and how it words a failure.

/** The extensions the panel accepts; other names are refused before any command runs. */
export const archiveExts: readonly string[] = ['zip', '7z', 'tar', 'gz', 'tgz'];

/** A failure's text without a leading "Error:" and the white space after it. */
export function stripErrorPrefix(text: string): string {
  return text.replace(/^Error:\s*/, '');
}

/** The text of a rejected call: a command's text as it is, an error's "Error: message" stripped. */
export function failureText(error: unknown): string {
  return stripErrorPrefix(String(error));
}
