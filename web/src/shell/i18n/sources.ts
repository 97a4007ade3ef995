import { clipboardTexts } from '../../clipboard/clipboardTexts';
import { frameTexts } from '../frame/frameTexts';
import { sharedTexts } from './sharedTexts';
import { settingsTexts } from '../settings/settingsTexts';
import type { SourceTable } from './tables';
import { toolsTexts } from './toolsTexts';

// Every source table of the pages. A subsystem adds its table here; a key may occur only once.
export const stringSources: readonly SourceTable[] = [sharedTexts, frameTexts, settingsTexts, toolsTexts, clipboardTexts];
