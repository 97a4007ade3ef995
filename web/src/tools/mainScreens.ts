import type { ComponentType } from 'react';
import type { ClipItem } from '../host/commands';

// What the main window's frame asks of the features that draw its screens. The frame draws the
// tools home, the tool pages and the settings itself.

export type { ClipItem } from '../host/commands';

/** A window's subscription to the backend's clipboard history. */
export interface ClipboardHistory {
  /** The records, newest first. */
  items: ClipItem[];
  /** Whether recording is on (shown as off until the first load answers). */
  enabled: boolean;
  refresh: () => Promise<void>;
  toggle: () => Promise<void>;
  clear: () => Promise<void>;
}

export interface ClipboardScreenProps {
  items: readonly ClipItem[];
  /** The main window's search text. */
  query: string;
  onOpen: (item: ClipItem) => void;
  /** Whether recording is on. */
  enabled?: boolean;
  /** Turns recording on. */
  onEnable?: () => void;
}

export interface RecordViewProps {
  /** The open record. */
  item: ClipItem;
  /** All records, newest first. */
  items: readonly ClipItem[];
  /** Opens another record instead. */
  onSelect: (item: ClipItem) => void;
  /** Puts a text on the clipboard; resolves to whether it got there. */
  onCopy: (text: string) => Promise<boolean>;
}

/**
 * The clipboard screen, the record view and the history behind them and the frame's counts. The
 * record view, like the account and agent screens, may load its script when first drawn: the
 * frame hosts them in a panel boundary.
 */
export interface ClipboardScreens {
  /** The main window's one subscription, shared by its sidebar, title bar, screens and settings. */
  useHistory: () => ClipboardHistory;
  Screen: ComponentType<ClipboardScreenProps>;
  RecordView: ComponentType<RecordViewProps>;
  /** Puts a record's text back on the clipboard without recording it again. */
  copyRecordText: (text: string) => Promise<boolean>;
  /** Writes all records to one file; resolves to its path, or to nothing when none was written. */
  exportRecords: (items: readonly ClipItem[]) => Promise<string | undefined>;
  /** The label of the kind of a record's text, shown in the title bar. */
  kindLabelOf: (text: string) => string;
}

/** The account screen: the state of the user's account with the online service. */
export interface AccountScreens {
  Screen: ComponentType;
}

export interface AgentScreenProps {
  /** Switches the main window to the account screen. */
  onGoAccount: () => void;
}

/** The AI assistant's screen: the chat that runs the agent. */
export interface AgentScreens {
  Screen: ComponentType<AgentScreenProps>;
}

/** Screens as a feature offers them; each at most once among all features. */
export interface MainScreens {
  clipboard?: ClipboardScreens;
  account?: AccountScreens;
  agent?: AgentScreens;
}

/** The screens the main window draws from the features: the clipboard always; the others where a feature gives them. */
export type FeatureScreens = MainScreens & Required<Pick<MainScreens, 'clipboard'>>;
