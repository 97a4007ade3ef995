import { frameTexts } from '../frame/frameTexts';
import { settingsTexts } from '../frame/settings/settingsTexts';
import { toolPagesTexts } from '../frame/toolPages/toolPagesTexts';
import { installStringTables } from '../i18n';
import { kitTexts } from '../kit/kitTexts';
import { serviceTexts } from '../services/serviceTexts';
import { toolsTexts } from '../tools/toolsTexts';
import { fileRingTexts } from '../windows/ring/file/fileRingTexts';
import { windowsTexts } from '../windows/windowsTexts';
import { featureModules } from './modules';

/** Every string table of the pages: the shared layers' first, then each feature's. A key occurs once. */
export const stringSources = [
  kitTexts,
  toolsTexts,
  frameTexts,
  settingsTexts,
  toolPagesTexts,
  windowsTexts,
  fileRingTexts,
  serviceTexts,
  ...featureModules.map((feature) => feature.texts),
] as const;

// A tuple, not an array: an array's element type would fold the tables into their common supertype.
declare module '../i18n/keys' {
  interface JoinedStringTables {
    pages: (typeof stringSources)[number];
  }
}

/** Makes the joined tables the ones `translate` reads; before the first render. */
export function installPageStrings(): void {
  installStringTables(stringSources);
}
