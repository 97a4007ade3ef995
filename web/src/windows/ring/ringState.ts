import type { InstantResult } from '../../host/commands';
import type { ToolId } from '../../tools/registry';
import { ringCategories } from './ringGeometry';

// What the ring page shows, as a reducer: every change of view goes through here, so the rules
// (a new showing resets everything, a drop only lands on the ring view) live in one place.

export type RingView = 'ring' | 'panel';

export type { InstantResult } from '../../host/commands';

export interface LastResult {
  tool: ToolId;
  result: InstantResult;
}

export interface FileState {
  path: string;
  category: string;
  /** Further dropped files that are not handled. */
  ignored: number;
}

export interface RingPageState {
  view: RingView;
  /** The selected category's name. */
  selected: string;
  hoveredCategory: string | null;
  hoveredTool: ToolId | null;
  clipboard: string;
  instantTools: readonly string[];
  result: LastResult | null;
  panelTool: ToolId | null;
  /** Counts panel openings, so each opening builds its panel anew. */
  panelOpening: number;
  hotkeyError: string | null;
  dropCategory: string | null;
  file: FileState | null;
  busy: boolean;
  /** The showing the ring was last built for; a new one replays the entry animation. */
  mountKey: number;
  leaving: boolean;
}

export type RingAction =
  | { type: 'shown'; seq: number }
  | { type: 'clipboard'; seq: number; text: string }
  | { type: 'hotkeyError'; text: string | null }
  | { type: 'instantTools'; ids: readonly string[] }
  | { type: 'fileHanded'; path: string }
  | { type: 'dropped'; paths: readonly string[]; category: string | null }
  | { type: 'dragOver'; category: string }
  | { type: 'dragLeave' }
  | { type: 'selectCategory'; name: string }
  | { type: 'hoverCategory'; name: string | null }
  | { type: 'hoverTool'; id: ToolId | null }
  | { type: 'instantResult'; seq: number; tool: ToolId; result: InstantResult }
  | { type: 'openPanel'; tool: ToolId }
  | { type: 'back' }
  | { type: 'fileCategory'; name: string }
  | { type: 'busy'; on: boolean }
  | { type: 'leave' };

function firstCategory(): string {
  return ringCategories()[0]?.name ?? '';
}

export function initialRingState(): RingPageState {
  return {
    view: 'ring',
    selected: firstCategory(),
    hoveredCategory: null,
    hoveredTool: null,
    clipboard: '',
    instantTools: [],
    result: null,
    panelTool: null,
    panelOpening: 0,
    hotkeyError: null,
    dropCategory: null,
    file: null,
    busy: false,
    mountKey: -1,
    leaving: false,
  };
}

function enterFile(state: RingPageState, file: FileState): RingPageState {
  return {
    ...state,
    view: 'ring',
    panelTool: null,
    result: null,
    hoveredTool: null,
    hoveredCategory: null,
    dropCategory: null,
    file,
  };
}

export function ringReducer(state: RingPageState, action: RingAction): RingPageState {
  switch (action.type) {
    case 'shown':
      return {
        ...state,
        mountKey: action.seq,
        leaving: false,
        view: 'ring',
        result: null,
        panelTool: null,
        file: null,
        busy: false,
        dropCategory: null,
        hoveredTool: null,
        hoveredCategory: null,
        selected: state.selected || firstCategory(),
      };
    case 'clipboard':
      // An answer for an earlier showing would show a stale clipboard.
      return action.seq === state.mountKey ? { ...state, clipboard: action.text } : state;
    case 'hotkeyError':
      return state.hotkeyError === action.text ? state : { ...state, hotkeyError: action.text };
    case 'instantTools':
      return { ...state, instantTools: action.ids };
    case 'fileHanded':
      return enterFile(state, { path: action.path, category: state.selected || firstCategory(), ignored: 0 });
    case 'dropped': {
      const path = action.paths[0];
      // The drag is over either way: its mark on the ring goes.
      if (!path || state.view !== 'ring') return { ...state, dropCategory: null };
      const category = action.category ?? (state.selected || firstCategory());
      return enterFile(state, { path, category, ignored: action.paths.length - 1 });
    }
    case 'dragOver':
      return state.dropCategory === action.category ? state : { ...state, dropCategory: action.category };
    case 'dragLeave':
      return state.dropCategory === null ? state : { ...state, dropCategory: null };
    case 'selectCategory':
      return { ...state, selected: action.name };
    case 'hoverCategory':
      return action.name === null
        ? { ...state, hoveredCategory: null }
        : { ...state, selected: action.name, hoveredCategory: action.name, hoveredTool: null };
    case 'hoverTool':
      return { ...state, hoveredTool: action.id };
    case 'instantResult':
      if (action.seq !== state.mountKey) return state;
      return {
        ...state,
        result: { tool: action.tool, result: action.result },
        clipboard: action.result.ok ? action.result.output : state.clipboard,
      };
    case 'openPanel':
      return { ...state, panelTool: action.tool, result: null, view: 'panel', panelOpening: state.panelOpening + 1 };
    case 'back':
      return { ...state, view: 'ring', panelTool: null };
    case 'fileCategory':
      return state.file ? { ...state, file: { ...state.file, category: action.name } } : state;
    case 'busy':
      return state.busy === action.on ? state : { ...state, busy: action.on };
    case 'leave':
      return { ...state, leaving: true };
  }
}

/** The answer of `ring_instant` as a record, whatever arrived. */
export function readInstantResult(value: unknown): InstantResult {
  const record = value !== null && typeof value === 'object' ? (value as Record<string, unknown>) : {};
  const text = (key: string) => (typeof record[key] === 'string' ? record[key] : '');
  return {
    ok: record.ok === true,
    message: text('message'),
    input: text('input'),
    output: text('output'),
    wrote: record.wrote === true,
  };
}

export function failedInstant(message: string): InstantResult {
  return { ok: false, message, input: '', output: '', wrote: false };
}
