/** A failure in its plain text form: "Error: " and the message, or a command's text as it is. */
export function failureText(error: unknown): string {
  return String(error);
}

/** The failure's text without a leading "Error:" and the white space after it. */
export function stripErrorPrefix(text: string): string {
  return text.replace(/^Error:\s*/, '');
}
