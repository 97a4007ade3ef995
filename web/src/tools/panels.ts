import type { ComponentType } from 'react';
import { ClipboardPanel } from '../features/clipboard';
import { PendingPanel } from './PendingPanel';
import type { ToolId } from './registry';

/**
 * The panel that runs each tool. A panel takes no properties: it finds its input through the
 * hand-off slots. Each subsystem puts its panels in place of the stand-in.
 */
export const toolPanels: Readonly<Record<ToolId, ComponentType>> = {
  clipboard: ClipboardPanel,
  'color-picker': PendingPanel,
  hotkey: PendingPanel,
  'quick-launch': PendingPanel,
  dedupe: PendingPanel,
  case: PendingPanel,
  'word-count': PendingPanel,
  replace: PendingPanel,
  trim: PendingPanel,
  json: PendingPanel,
  url: PendingPanel,
  base64: PendingPanel,
  timestamp: PendingPanel,
  color: PendingPanel,
  password: PendingPanel,
  'image-compress': PendingPanel,
  'image-resize': PendingPanel,
  ocr: PendingPanel,
  qrcode: PendingPanel,
  rename: PendingPanel,
  'file-hash': PendingPanel,
  convert: PendingPanel,
  unzip: PendingPanel,
  gif2mp4: PendingPanel,
  unit: PendingPanel,
  timer: PendingPanel,
  date: PendingPanel,
  calc: PendingPanel,
};
