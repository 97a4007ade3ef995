// The clipboard history in the pages: the subscription, the main window's screen and record view,
// the copy-back and export actions, and the compact panel of the tools.
export type { ClipItem, KindFilter, TextKind } from './types';
export { historyCapacity } from './types';
export { classifyText, kindFilters } from './classify';
export { useClipboardHistory } from './useClipboardHistory';
export type { ClipboardHistory } from './useClipboardHistory';
export { ClipboardScreen } from './ClipboardScreen';
export type { ClipboardScreenProps } from './ClipboardScreen';
export { RecordView } from './RecordView';
export type { RecordViewProps } from './RecordView';
export { copyRecordText } from './copyRecordText';
export { exportRecords } from './exportRecords';
export { ClipboardPanel } from './ClipboardPanel';
export { CopyMorphButton } from './CopyMorphButton';
export type { CopyMorphButtonProps } from './CopyMorphButton';
export { FavoriteToggle } from './FavoriteToggle';
export type { FavoriteToggleProps } from './FavoriteToggle';
export { useFavorites } from './favorites';
export type { Favorites } from './favorites';
export { recordFingerprint, singleLine } from './textForms';
