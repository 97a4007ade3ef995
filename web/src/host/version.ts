declare const __TAVRIN_VERSION__: string;

/** The program's version, fixed when the pages are built. */
export const appVersion: string = __TAVRIN_VERSION__;
