import { clipboardTexts } from '../features/clipboard/clipboardTexts';
import { frameTexts } from '../frame/frameTexts';
import { sharedTexts } from '../kit/kitTexts';
import { settingsTexts } from '../frame/settings/settingsTexts';
import type { SourceTable } from '../i18n/tables';
import { toolsTexts } from '../frame/toolPages/toolPagesTexts';

// Every source table of the pages. A subsystem adds its table here; a key may occur only once.
export const stringSources: readonly SourceTable[] = [sharedTexts, frameTexts, settingsTexts, toolsTexts, clipboardTexts];
