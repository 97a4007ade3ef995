import type { ClipItem } from '../tools/mainScreens';
import type { ToolId } from '../tools/registry';
import { isScreenId, type ScreenId } from './mainStart';

/** `all` or a category name of `toolCategories`. */
export type CategoryFilter = string;

/** What the main window shows and which of its overlays are open. */
export interface FrameState {
  screen: ScreenId;
  record: ClipItem | null;
  tool: ToolId | null;
  filter: CategoryFilter;
  query: string;
  quitOpen: boolean;
  drawerOpen: boolean;
}

export type FrameAction =
  | { type: 'nav'; screen: ScreenId }
  | { type: 'category'; category: string }
  | { type: 'search'; text: string }
  | { type: 'external'; screen: unknown }
  | { type: 'openRecord'; record: ClipItem }
  | { type: 'openTool'; tool: ToolId }
  | { type: 'back' }
  | { type: 'escape' }
  | { type: 'quitDialog'; open: boolean }
  | { type: 'drawer'; open: boolean };

export function initialFrame(screen: ScreenId, tool: ToolId | null): FrameState {
  return { screen, record: null, tool, filter: 'all', query: '', quitOpen: false, drawerOpen: false };
}

// Screens that the search box leaves for the clipboard as soon as something is typed.
const searchLeaves: readonly ScreenId[] = ['settings', 'agent', 'account'];

export function frameReducer(state: FrameState, action: FrameAction): FrameState {
  switch (action.type) {
    case 'nav':
      return { ...state, screen: action.screen, record: null, tool: null, query: '', drawerOpen: false, filter: 'all' };
    case 'category':
      return { ...state, screen: 'tools', record: null, tool: null, query: '', drawerOpen: false, filter: action.category };
    case 'search':
      if (action.text.trim() !== '' && searchLeaves.includes(state.screen)) {
        return { ...state, query: action.text, screen: 'clipboard', record: null, tool: null };
      }
      return { ...state, query: action.text };
    case 'external':
      // The filter and the drawer stay as they are.
      if (!isScreenId(action.screen)) return state;
      return { ...state, screen: action.screen, record: null, tool: null, query: '' };
    case 'openRecord':
      return { ...state, record: action.record };
    case 'openTool':
      return { ...state, tool: action.tool };
    case 'back':
      if (state.record) return { ...state, record: null };
      if (state.tool) return { ...state, tool: null };
      return state;
    case 'escape':
      if (state.quitOpen) return { ...state, quitOpen: false };
      if (state.drawerOpen) return { ...state, drawerOpen: false };
      if (state.tool) return { ...state, tool: null };
      if (state.record) return { ...state, record: null };
      return state;
    case 'quitDialog':
      return { ...state, quitOpen: action.open };
    case 'drawer':
      return { ...state, drawerOpen: action.open };
  }
}

/** The record at 1-based place `n` of the history (newest first), when `n` names one. */
export function recordAtPlace(items: readonly ClipItem[], place: number | null): ClipItem | null {
  if (place === null || !Number.isInteger(place) || place < 1) return null;
  return items[place - 1] ?? null;
}
