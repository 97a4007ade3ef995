/** The length an appeal must have after trimming, in UTF-16 code units. */
export const appealMinChars = 10;
export const appealMaxChars = 1000;

export interface AppealCheck {
  /** The appeal as it is sent. */
  trimmed: string;
  /** Its length, shown under the text area. */
  count: number;
  tooShort: boolean;
  sendable: boolean;
}

/** What the appeal form makes of the text typed so far. */
export function checkAppeal(text: string): AppealCheck {
  const trimmed = text.trim();
  const count = trimmed.length;
  return { trimmed, count, tooShort: count < appealMinChars, sendable: count >= appealMinChars && count <= appealMaxChars };
}
