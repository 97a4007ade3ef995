// How the panel words a failure in its notices.

/** A failure whose message is already the panel's own text for the user. */
export class PanelFailure extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'PanelFailure';
  }
}

/**
 * The notice text of a failure: the panel's own texts as they are, an error raised in the page as
 * "Error: " and its message, and anything else (a command's rejection text) as text.
 */
export function failureText(error: unknown): string {
  if (error instanceof PanelFailure) return error.message;
  if (error instanceof Error || error instanceof DOMException) return `Error: ${error.message}`;
  return String(error);
}
