import { joinLines, lineBlankClass, splitLines } from './lines';

export interface TrimOptions {
  trimLine: boolean;
  dropBlank: boolean;
  collapseSpace: boolean;
  dropAllSpace: boolean;
  trimBlankAround: boolean;
}

export const defaultTrimOptions: Readonly<TrimOptions> = {
  trimLine: true,
  dropBlank: false,
  collapseSpace: false,
  dropAllSpace: false,
  trimBlankAround: true,
};

const blanksAtEnds = new RegExp(`^${lineBlankClass}+|${lineBlankClass}+$`, 'g');
const blankRuns = new RegExp(`${lineBlankClass}{2,}`, 'g');
const blanksAndBreaks = new RegExp(`${lineBlankClass}|\\r?\\n`, 'g');
const leadingBlankLines = new RegExp(`^(?:${lineBlankClass}*\\r?\\n)+`);
const trailingBreaks = new RegExp(`(?:\\r?\\n${lineBlankClass}*)+$`);

function mapLines(text: string, change: (line: string) => string): string {
  return joinLines(splitLines(text).map(change));
}

/** Cleans up white space by the chosen options, in a fixed order; no option leaves the text as it is. */
export function trimText(input: string, options: TrimOptions): string {
  let text = input;
  if (options.trimLine) text = mapLines(text, (line) => line.replace(blanksAtEnds, ''));
  if (options.collapseSpace) text = mapLines(text, (line) => line.replace(blankRuns, ' '));
  if (options.dropAllSpace) return text.replace(blanksAndBreaks, '');
  if (options.dropBlank) text = joinLines(splitLines(text).filter((line) => line.trim() !== ''));
  if (options.trimBlankAround) text = text.replace(leadingBlankLines, '').replace(trailingBreaks, '');
  return text;
}

/** How many characters the clean-up removed; never below 0. */
export function charsSaved(input: string, result: string): number {
  return Math.max(0, input.length - result.length);
}
