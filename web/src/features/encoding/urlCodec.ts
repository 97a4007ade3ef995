export type UrlMode = 'encode' | 'decode';

/**
 * Percent-encodes or decodes a text as UTF-8. Encoding keeps the letters, digits and - _ . ! ~ * ' ( ),
 * and without `full` also the characters that give a web address its parts (; , / ? : @ & = + $ #).
 * Decoding keeps "+" as it is. Null on failure: a bad escape, bytes that are not UTF-8, or an
 * unpaired surrogate to encode.
 */
export function convertUrl(input: string, mode: UrlMode, full: boolean): string | null {
  try {
    if (mode === 'decode') return decodeURIComponent(input);
    return full ? encodeURIComponent(input) : encodeURI(input);
  } catch {
    return null;
  }
}
