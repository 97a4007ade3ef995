// Generated from src/app/commands.json by cmake/generate_commands.mjs: edit the manifest, not this file.
import { invokeCommand } from './bridge';

/** One pair of a batch rename: a {from, to} record or a [from, to] pair. */
export type RenamePair = { from: string; to: string } | readonly [string, string];

/** One clipboard history entry: its text and when it was copied (milliseconds since 1970). */
export interface ClipItem {
  text: string;
  ts: number;
}

/** The history as a reload with `known` gives it: each entry's serial, and each entry as a record or as the position of one the page holds. */
export interface ClipListUpdate {
  serials: number[];
  items: (ClipItem | number)[];
}

/** An archive's extraction: the destination folder's full path, the format, what was written and the "name（reason）" texts of what was skipped (at most 20). */
export interface ExtractResult {
  dir: string;
  format: string;
  files: number;
  dirs: number;
  bytes: number;
  skipped: string[];
}

/** A file's SHA-256 as lower-case hex. */
export interface FileHash {
  algo: string;
  hex: string;
  size: number;
}

/** A file's name and size in bytes. */
export interface FileInfo {
  name: string;
  size: number;
}

/** What the ring's file mode learns of a dropped file. */
export interface FileProbe {
  name: string;
  size: number;
  ext: string;
  is_text: boolean;
}

/** One saved shortcut; `ok` when it is registered with the system in this run, else `error` says why not. */
export interface HotkeyBinding {
  accelerator: string;
  tool_id: string;
  ok: boolean;
  error: string | null;
}

/** An instant tool's run on the clipboard text. */
export interface InstantResult {
  ok: boolean;
  message: string;
  input: string;
  output: string;
  wrote: boolean;
}

/** What the OCR engine recognised in an image. */
export interface OcrResult {
  text: string;
  lines: string[];
  language: string | null;
}

/** Where a window is, in physical desktop pixels. */
export interface PhysicalPosition {
  x: number;
  y: number;
}

/** A window's size in physical pixels. */
export interface PhysicalSize {
  width: number;
  height: number;
}

/** One screen sample: its colour and where it was, in physical desktop pixels. */
export interface PixelColor {
  r: number;
  g: number;
  b: number;
  hex: string;
  x: number;
  y: number;
}

/** One pair of a batch rename. */
export interface RenameResult {
  from: string;
  to: string;
  ok: boolean;
  error: string | null;
}

/** The ring's showing: a new `seq` is a new showing, a new `file_seq` a file handed over. */
export interface RingStatus {
  visible: boolean;
  mode: string;
  seq: number;
  file_seq: number;
  file_path: string | null;
  hotkey: string | null;
  hotkey_error: string | null;
}

/** A text operation on a file's content. */
export interface TextOpResult {
  output: string;
  chars: number;
  words: number;
  lines: number;
  before_lines: number;
}

export function greet(args: { name: string }): Promise<string> {
  return invokeCommand<string>('greet', args);
}

export function pendingDeepLink(): Promise<string | null> {
  return invokeCommand<string | null>('pending_deep_link');
}

export function quitApp(): Promise<null> {
  return invokeCommand<null>('quit_app');
}

export function setLang(args: { lang: string }): Promise<null> {
  return invokeCommand<null>('set_lang', args);
}

export function showMain(): Promise<null> {
  return invokeCommand<null>('show_main');
}

export function beginDrag(): Promise<null> {
  return invokeCommand<null>('begin_drag');
}

export function saveBallPos(args: { x: number; y: number }): Promise<null> {
  return invokeCommand<null>('save_ball_pos', args);
}

export function collapseBall(): Promise<null> {
  return invokeCommand<null>('collapse_ball');
}

export function expandBall(): Promise<null> {
  return invokeCommand<null>('expand_ball');
}

export function ballCollapsed(): Promise<boolean> {
  return invokeCommand<boolean>('ball_collapsed');
}

export function showQuickPanel(): Promise<null> {
  return invokeCommand<null>('show_quick_panel');
}

export function showBallMenu(): Promise<null> {
  return invokeCommand<null>('show_ball_menu');
}

export function hideQuickPanel(): Promise<null> {
  return invokeCommand<null>('hide_quick_panel');
}

export function quickMode(): Promise<string> {
  return invokeCommand<string>('quick_mode');
}

export function resizeQuickPanel(args: { height: number }): Promise<null> {
  return invokeCommand<null>('resize_quick_panel', args);
}

export function ringBack(): Promise<null> {
  return invokeCommand<null>('ring_back');
}

export function ringFileMode(args: { on: boolean }): Promise<null> {
  return invokeCommand<null>('ring_file_mode', args);
}

export function ringHide(): Promise<null> {
  return invokeCommand<null>('ring_hide');
}

export function ringOpenConvert(args: { path: string }): Promise<null> {
  return invokeCommand<null>('ring_open_convert', args);
}

export function ringOpenPanel(args: { width: number; height: number }): Promise<null> {
  return invokeCommand<null>('ring_open_panel', args);
}

export function ringShowForDrop(): Promise<null> {
  return invokeCommand<null>('ring_show_for_drop');
}

export function ringStatus(): Promise<RingStatus> {
  return invokeCommand<RingStatus>('ring_status');
}

export function clipboardClear(): Promise<null> {
  return invokeCommand<null>('clipboard_clear');
}

export function clipboardCopy(args: { text: string }): Promise<boolean> {
  return invokeCommand<boolean>('clipboard_copy', args);
}

export function clipboardEnabled(): Promise<boolean> {
  return invokeCommand<boolean>('clipboard_enabled');
}

export function clipboardList(args?: { known?: readonly number[] | null }): Promise<ClipItem[] | ClipListUpdate> {
  return invokeCommand<ClipItem[] | ClipListUpdate>('clipboard_list', args);
}

export function clipboardSetEnabled(args: { enabled: boolean }): Promise<null> {
  return invokeCommand<null>('clipboard_set_enabled', args);
}

export function ringClipboard(): Promise<string> {
  return invokeCommand<string>('ring_clipboard');
}

export function ringInstant(args: { toolId: string }): Promise<InstantResult> {
  return invokeCommand<InstantResult>('ring_instant', args);
}

export function ringInstantTools(): Promise<string[]> {
  return invokeCommand<string[]>('ring_instant_tools');
}

export function hotkeyClear(args: { toolId: string }): Promise<null> {
  return invokeCommand<null>('hotkey_clear', args);
}

export function hotkeyList(): Promise<HotkeyBinding[]> {
  return invokeCommand<HotkeyBinding[]>('hotkey_list');
}

export function hotkeySet(args: { toolId: string; accelerator: string }): Promise<HotkeyBinding> {
  return invokeCommand<HotkeyBinding>('hotkey_set', args);
}

export function fileInfo(args: { path: string }): Promise<FileInfo> {
  return invokeCommand<FileInfo>('file_info', args);
}

export function fileopsHash(args: { path: string }): Promise<FileHash> {
  return invokeCommand<FileHash>('fileops_hash', args);
}

export function fileopsProbe(args: { path: string }): Promise<FileProbe> {
  return invokeCommand<FileProbe>('fileops_probe', args);
}

export function fileopsText(args: { path: string; op: string }): Promise<TextOpResult> {
  return invokeCommand<TextOpResult>('fileops_text', args);
}

export function pickFiles(): Promise<string[]> {
  return invokeCommand<string[]>('pick_files');
}

export function readFileBase64(args: { path: string }): Promise<string> {
  return invokeCommand<string>('read_file_base64', args);
}

export function saveExport(args: { name: string; text: string }): Promise<string> {
  return invokeCommand<string>('save_export', args);
}

export function saveExportBase64(args: { name: string; data: string }): Promise<string> {
  return invokeCommand<string>('save_export_base64', args);
}

export function uniquePath(args: { dir: string; name: string }): Promise<string> {
  return invokeCommand<string>('unique_path', args);
}

export function writeFileBase64(args: { path: string; data: string }): Promise<string> {
  return invokeCommand<string>('write_file_base64', args);
}

export function ocrImage(args: { pngBase64: string; language?: string | null }): Promise<OcrResult> {
  return invokeCommand<OcrResult>('ocr_image', args);
}

export function vorlAbort(): Promise<boolean> {
  return invokeCommand<boolean>('vorl_abort');
}

export function vorlAvailable(): Promise<boolean> {
  return invokeCommand<boolean>('vorl_available');
}

export function vorlHud(args: { action: string; text?: string | null }): Promise<string> {
  return invokeCommand<string>('vorl_hud', args);
}

export function vorlImage(args: { path: string }): Promise<string> {
  return invokeCommand<string>('vorl_image', args);
}

export function vorlRun(args: { args: readonly string[]; timeoutMs: number }): Promise<string> {
  return invokeCommand<string>('vorl_run', args);
}

export function vorlWorkdir(): Promise<string> {
  return invokeCommand<string>('vorl_workdir');
}

export function archiveExtract(args: { path: string }): Promise<ExtractResult> {
  return invokeCommand<ExtractResult>('archive_extract', args);
}

export function renameFiles(args: { pairs: readonly RenamePair[] }): Promise<RenameResult[]> {
  return invokeCommand<RenameResult[]>('rename_files', args);
}

export function pickerReadPixel(args: { x: number; y: number }): Promise<PixelColor | null> {
  return invokeCommand<PixelColor | null>('picker_read_pixel', args);
}

export function pickerStart(): Promise<null> {
  return invokeCommand<null>('picker_start');
}

export function pickerStop(): Promise<null> {
  return invokeCommand<null>('picker_stop');
}

export function appName(): Promise<string> {
  return invokeCommand<string>('app|name');
}

export function appVersion(): Promise<string> {
  return invokeCommand<string>('app|version');
}

export function appIdentifier(): Promise<string> {
  return invokeCommand<string>('app|identifier');
}

export function appShellVersion(): Promise<string> {
  return invokeCommand<string>('app|shell_version');
}

export function eventEmit(args?: { event?: string | null; payload?: unknown }): Promise<null> {
  return invokeCommand<null>('event|emit', args);
}

export function eventEmitTo(args?: { target?: string | null; event?: string | null; payload?: unknown }): Promise<null> {
  return invokeCommand<null>('event|emit_to', args);
}

export function eventListen(args?: { event?: string | null }): Promise<null> {
  return invokeCommand<null>('event|listen', args);
}

export function eventUnlisten(args?: { event?: string | null }): Promise<null> {
  return invokeCommand<null>('event|unlisten', args);
}

export function openerOpenUrl(args: { url: string }): Promise<null> {
  return invokeCommand<null>('opener|open_url', args);
}

export function windowClose(args?: { label?: string | null }): Promise<null> {
  return invokeCommand<null>('window|close', args);
}

export function windowMinimize(args?: { label?: string | null }): Promise<null> {
  return invokeCommand<null>('window|minimize', args);
}

export function windowMaximize(args?: { label?: string | null }): Promise<null> {
  return invokeCommand<null>('window|maximize', args);
}

export function windowUnmaximize(args?: { label?: string | null }): Promise<null> {
  return invokeCommand<null>('window|unmaximize', args);
}

export function windowToggleMaximize(args?: { label?: string | null }): Promise<null> {
  return invokeCommand<null>('window|toggle_maximize', args);
}

export function windowInternalToggleMaximize(args?: { label?: string | null }): Promise<null> {
  return invokeCommand<null>('window|internal_toggle_maximize', args);
}

export function windowUnminimize(args?: { label?: string | null }): Promise<null> {
  return invokeCommand<null>('window|unminimize', args);
}

export function windowSetFocus(args?: { label?: string | null }): Promise<null> {
  return invokeCommand<null>('window|set_focus', args);
}

export function windowStartDragging(args?: { label?: string | null }): Promise<null> {
  return invokeCommand<null>('window|start_dragging', args);
}

export function windowStartResizeDragging(args: { direction: string; label?: string | null }): Promise<null> {
  return invokeCommand<null>('window|start_resize_dragging', args);
}

export function windowIsMaximized(args?: { label?: string | null }): Promise<boolean> {
  return invokeCommand<boolean>('window|is_maximized', args);
}

export function windowIsMinimized(args?: { label?: string | null }): Promise<boolean> {
  return invokeCommand<boolean>('window|is_minimized', args);
}

export function windowIsVisible(args?: { label?: string | null }): Promise<boolean> {
  return invokeCommand<boolean>('window|is_visible', args);
}

export function windowIsFocused(args?: { label?: string | null }): Promise<boolean> {
  return invokeCommand<boolean>('window|is_focused', args);
}

export function windowIsFullscreen(args?: { label?: string | null }): Promise<boolean> {
  return invokeCommand<boolean>('window|is_fullscreen', args);
}

export function windowIsDecorated(args?: { label?: string | null }): Promise<boolean> {
  return invokeCommand<boolean>('window|is_decorated', args);
}

export function windowIsResizable(args?: { label?: string | null }): Promise<boolean> {
  return invokeCommand<boolean>('window|is_resizable', args);
}

export function windowIsMaximizable(args?: { label?: string | null }): Promise<boolean> {
  return invokeCommand<boolean>('window|is_maximizable', args);
}

export function windowIsMinimizable(args?: { label?: string | null }): Promise<boolean> {
  return invokeCommand<boolean>('window|is_minimizable', args);
}

export function windowIsClosable(args?: { label?: string | null }): Promise<boolean> {
  return invokeCommand<boolean>('window|is_closable', args);
}

export function windowIsEnabled(args?: { label?: string | null }): Promise<boolean> {
  return invokeCommand<boolean>('window|is_enabled', args);
}

export function windowIsAlwaysOnTop(args?: { label?: string | null }): Promise<boolean> {
  return invokeCommand<boolean>('window|is_always_on_top', args);
}

export function windowInnerSize(args?: { label?: string | null }): Promise<PhysicalSize> {
  return invokeCommand<PhysicalSize>('window|inner_size', args);
}

export function windowOuterSize(args?: { label?: string | null }): Promise<PhysicalSize> {
  return invokeCommand<PhysicalSize>('window|outer_size', args);
}

export function windowInnerPosition(args?: { label?: string | null }): Promise<PhysicalPosition> {
  return invokeCommand<PhysicalPosition>('window|inner_position', args);
}

export function windowOuterPosition(args?: { label?: string | null }): Promise<PhysicalPosition> {
  return invokeCommand<PhysicalPosition>('window|outer_position', args);
}

export function windowScaleFactor(args?: { label?: string | null }): Promise<number> {
  return invokeCommand<number>('window|scale_factor', args);
}

export function windowTitle(args?: { label?: string | null }): Promise<string> {
  return invokeCommand<string>('window|title', args);
}
