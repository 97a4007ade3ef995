// Types of the stand-in service's fixed address, for the pages' build file.

export const standInPort: number;

/** The base address the test build's pages call, ending in /ai. */
export const standInBase: string;
