/** A six-digit sign-in code as two groups of three ("123 456"); any other text unchanged. */
export function formatUserCode(code: string): string {
  return /^\d{6}$/.test(code) ? `${code.slice(0, 3)} ${code.slice(3)}` : code;
}
