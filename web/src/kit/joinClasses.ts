export type ClassPart = string | false | null | undefined;

/** The non-empty class names joined with single blanks. */
export function joinClasses(...names: ClassPart[]): string {
  return names.filter((name): name is string => typeof name === 'string' && name !== '').join(' ');
}
