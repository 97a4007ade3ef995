// The widgets and helpers every panel shares.
export { CopyButton, OptionsRow, TextField, ActionsRow } from './widgets';
export type { CopyButtonProps, OptionsRowProps, TextFieldProps, ActionsRowProps } from './widgets';
export { copyText, copyWithHiddenArea } from './copyText';
export { joinClasses } from './joinClasses';
export type { ClassPart } from './joinClasses';
export { FilePick } from './FilePick';
export type { FilePickProps } from './FilePick';
export { Dialog } from './Dialog';
export type { DialogProps, DialogTone } from './Dialog';
export { askConfirm, PageDialogHost, showAlert } from './pageDialogs';
export type { AlertOptions, ConfirmOptions } from './pageDialogs';
export { CheckOption, ColourForms, Notice, RadioOption, Segmented } from './panelControls';
export type { CheckOptionProps, ColourFormsProps, NoticeKind, NoticeProps, RadioOptionProps, SegmentedOption, SegmentedProps } from './panelControls';
export { ProgressRing } from './ProgressRing';
export type { ProgressRingProps } from './ProgressRing';
export { RailCard, RailRow } from './RailCard';
export { Switch } from './Switch';
export type { SwitchProps } from './Switch';
export type { RailCardProps, RailRowProps } from './RailCard';
export { useFlash } from './useFlash';
export {
  base64ToBytes,
  bytesToBase64,
  fileExt,
  fileInfo,
  formatSize,
  loadFile,
  pickFiles,
  readTextFile,
  saveBeside,
  textFileLimit,
} from './files';
export type { FileInfo, SaveData } from './files';
