export type CaseMode = 'upper' | 'lower' | 'title' | 'sentence' | 'swap';

export const caseModes: readonly CaseMode[] = ['upper', 'lower', 'title', 'sentence', 'swap'];

// A word starts at the start of the text or after white space, a CJK ideograph or punctuation.
const titleStart = /(?<=^|[\s\u4e00-\u9fa5.,;:!?()"'\-/])[a-z]/g;
// A sentence starts at the start of the text, after . ! ? and white space, or on a new line.
const sentenceStart = /(?<=^|[.!?]\s+|\n\s*)[a-z]/g;

const upper = (letter: string) => letter.toUpperCase();

/** Swaps the case of each UTF-16 code unit; units without case (surrogate halves) stay. */
function swapCase(text: string): string {
  let out = '';
  for (let i = 0; i < text.length; i += 1) {
    const unit = text[i];
    const up = unit.toUpperCase();
    const low = unit.toLowerCase();
    if (up === low) out += unit;
    else out += unit === up ? low : up;
  }
  return out;
}

/** The text in the chosen case; Chinese and digits stay as they are. */
export function convertCase(text: string, mode: CaseMode): string {
  switch (mode) {
    case 'upper':
      return text.toUpperCase();
    case 'lower':
      return text.toLowerCase();
    case 'title':
      return text.toLowerCase().replace(titleStart, upper);
    case 'sentence':
      return text.toLowerCase().replace(sentenceStart, upper);
    case 'swap':
      return swapCase(text);
  }
}
