import {
  ArrowLeftRight,
  Binary,
  Braces,
  Calculator,
  CalendarDays,
  CaseSensitive,
  Clipboard,
  Clock3,
  Command,
  Crop,
  FileDigit,
  FilePlay,
  FolderCog,
  Hash,
  Image,
  KeyRound,
  Link2,
  MousePointerClick,
  PackageOpen,
  Palette,
  Pipette,
  QrCode,
  Replace,
  Ruler,
  ScanLine,
  Scissors,
  TextAlignStart,
  Timer,
  type LucideIcon,
} from 'lucide-react';

export type ToolCategory = '办公辅助' | '文字处理' | '编码工具' | '图片处理' | '文件处理' | '效率生活';

/** `none` exists as a kind, but no tool has it. */
export type EntryKind = 'hotkey' | 'context' | 'drag' | 'window' | 'none';

export type ToolType = 'persistent' | 'oneoff';

export type ToolId =
  | 'clipboard'
  | 'color-picker'
  | 'hotkey'
  | 'quick-launch'
  | 'dedupe'
  | 'case'
  | 'word-count'
  | 'replace'
  | 'trim'
  | 'json'
  | 'url'
  | 'base64'
  | 'timestamp'
  | 'color'
  | 'password'
  | 'image-compress'
  | 'image-resize'
  | 'ocr'
  | 'qrcode'
  | 'rename'
  | 'file-hash'
  | 'convert'
  | 'unzip'
  | 'gif2mp4'
  | 'unit'
  | 'timer'
  | 'date'
  | 'calc';

export interface ToolInfo {
  id: ToolId;
  name: string;
  desc: string;
  nameEn: string;
  descEn: string;
  type: ToolType;
  category: ToolCategory;
  icon: LucideIcon;
  entry: EntryKind;
  entryReady: boolean;
  /** Sends files to the online conversion service. */
  remote?: boolean;
}

export const toolCategories: readonly ToolCategory[] = ['办公辅助', '文字处理', '编码工具', '图片处理', '文件处理', '效率生活'];

/** Display order; every list of tools follows it. */
export const toolList: readonly ToolInfo[] = [
  { id: 'clipboard', name: '剪贴板历史', desc: '记住复制过的内容，随时找回', nameEn: 'Clipboard History', descEn: 'Remember what you copied and find it again', type: 'persistent', category: '办公辅助', icon: Clipboard, entry: 'hotkey', entryReady: false },
  { id: 'color-picker', name: '屏幕取色器', desc: '从屏幕任意位置吸取颜色', nameEn: 'Screen Color Picker', descEn: 'Pick a color anywhere on the screen', type: 'persistent', category: '办公辅助', icon: Pipette, entry: 'hotkey', entryReady: false },
  { id: 'hotkey', name: '全局快捷键', desc: '给常用操作绑定快捷键', nameEn: 'Global Hotkeys', descEn: 'Bind shortcuts to the actions you use most', type: 'persistent', category: '办公辅助', icon: Command, entry: 'hotkey', entryReady: false },
  { id: 'quick-launch', name: '快捷唤起', desc: '一个热键呼出工具箱', nameEn: 'Quick Launch', descEn: 'Summon the toolbox with one hotkey', type: 'persistent', category: '办公辅助', icon: MousePointerClick, entry: 'hotkey', entryReady: false },
  { id: 'dedupe', name: '文本去重', desc: '按行去除重复文本', nameEn: 'Text Dedupe', descEn: 'Remove duplicate lines', type: 'oneoff', category: '文字处理', icon: Scissors, entry: 'hotkey', entryReady: false },
  { id: 'case', name: '大小写转换', desc: '英文大小写一键互转', nameEn: 'Case Converter', descEn: 'Switch letter case in one click', type: 'oneoff', category: '文字处理', icon: CaseSensitive, entry: 'context', entryReady: false },
  { id: 'word-count', name: '字数统计', desc: '统计字符、字数、行数', nameEn: 'Word Count', descEn: 'Count characters, words and lines', type: 'oneoff', category: '文字处理', icon: Hash, entry: 'context', entryReady: false },
  { id: 'replace', name: '批量替换', desc: '批量查找并替换文字', nameEn: 'Batch Replace', descEn: 'Find and replace text in bulk', type: 'oneoff', category: '文字处理', icon: Replace, entry: 'hotkey', entryReady: false },
  { id: 'trim', name: '清理空白', desc: '去除空行与多余空格', nameEn: 'Trim Whitespace', descEn: 'Drop blank lines and extra spaces', type: 'oneoff', category: '文字处理', icon: TextAlignStart, entry: 'context', entryReady: false },
  { id: 'json', name: 'JSON 格式化', desc: '格式化与校验 JSON', nameEn: 'JSON Formatter', descEn: 'Format and validate JSON', type: 'oneoff', category: '编码工具', icon: Braces, entry: 'hotkey', entryReady: false },
  { id: 'url', name: 'URL 编解码', desc: '网址编码与解码', nameEn: 'URL Codec', descEn: 'Encode and decode URLs', type: 'oneoff', category: '编码工具', icon: Link2, entry: 'hotkey', entryReady: false },
  { id: 'base64', name: 'Base64 编解码', desc: '文本与 Base64 互转', nameEn: 'Base64 Codec', descEn: 'Convert text to and from Base64', type: 'oneoff', category: '编码工具', icon: Binary, entry: 'hotkey', entryReady: false },
  { id: 'timestamp', name: '时间戳转换', desc: '时间戳与日期互转', nameEn: 'Timestamp Converter', descEn: 'Convert between timestamps and dates', type: 'oneoff', category: '编码工具', icon: Clock3, entry: 'context', entryReady: false },
  { id: 'color', name: '颜色转换', desc: 'HEX / RGB / HSL 互转', nameEn: 'Color Converter', descEn: 'Convert between HEX, RGB and HSL', type: 'oneoff', category: '编码工具', icon: Palette, entry: 'context', entryReady: false },
  { id: 'password', name: '密码生成', desc: '生成随机强密码', nameEn: 'Password Generator', descEn: 'Generate strong random passwords', type: 'oneoff', category: '编码工具', icon: KeyRound, entry: 'hotkey', entryReady: false },
  { id: 'image-compress', name: '图片压缩', desc: '减小图片体积', nameEn: 'Image Compress', descEn: 'Shrink image file size', type: 'oneoff', category: '图片处理', icon: Image, entry: 'context', entryReady: false },
  { id: 'image-resize', name: '裁剪缩放', desc: '调整图片尺寸', nameEn: 'Crop & Resize', descEn: 'Resize and crop images', type: 'oneoff', category: '图片处理', icon: Crop, entry: 'context', entryReady: false },
  { id: 'ocr', name: '图片识别', desc: '识别图片中的文字', nameEn: 'Image OCR', descEn: 'Read the text in an image', type: 'oneoff', category: '图片处理', icon: ScanLine, entry: 'drag', entryReady: false },
  { id: 'qrcode', name: '二维码工具', desc: '生成与识别二维码', nameEn: 'QR Code', descEn: 'Create and read QR codes', type: 'oneoff', category: '图片处理', icon: QrCode, entry: 'drag', entryReady: false },
  { id: 'rename', name: '批量重命名', desc: '批量修改文件名', nameEn: 'Batch Rename', descEn: 'Rename files in bulk', type: 'oneoff', category: '文件处理', icon: FolderCog, entry: 'context', entryReady: false },
  { id: 'file-hash', name: '文件哈希', desc: '计算文件校验值', nameEn: 'File Hash', descEn: 'Compute file checksums', type: 'oneoff', category: '文件处理', icon: FileDigit, entry: 'context', entryReady: false },
  { id: 'convert', name: '文件转换', desc: '文档、图片、音视频与压缩包互转（服务器端转换）', nameEn: 'File Convert', descEn: 'Convert documents, images, media and archives (on the server)', type: 'oneoff', category: '文件处理', icon: ArrowLeftRight, entry: 'drag', entryReady: true, remote: true },
  { id: 'unzip', name: '解压缩', desc: '把 zip / 7z / tar / tar.gz 解到同名文件夹', nameEn: 'Extract archive', descEn: 'Unpack zip / 7z / tar / tar.gz next to the file', type: 'oneoff', category: '文件处理', icon: PackageOpen, entry: 'drag', entryReady: true },
  { id: 'gif2mp4', name: 'GIF 转 MP4', desc: '把 GIF 转成 MP4（服务器端转码）', nameEn: 'GIF to MP4', descEn: 'Turn a GIF into an MP4 (on the server)', type: 'oneoff', category: '文件处理', icon: FilePlay, entry: 'drag', entryReady: true, remote: true },
  { id: 'unit', name: '单位换算', desc: '长度重量温度换算', nameEn: 'Unit Converter', descEn: 'Convert length, weight and temperature', type: 'oneoff', category: '效率生活', icon: Ruler, entry: 'window', entryReady: true },
  { id: 'timer', name: '计时番茄钟', desc: '倒计时与专注计时', nameEn: 'Pomodoro Timer', descEn: 'Countdowns and focus sessions', type: 'oneoff', category: '效率生活', icon: Timer, entry: 'window', entryReady: true },
  { id: 'date', name: '日期计算', desc: '日期间隔与推算', nameEn: 'Date Calculator', descEn: 'Date differences and offsets', type: 'oneoff', category: '效率生活', icon: CalendarDays, entry: 'window', entryReady: true },
  { id: 'calc', name: '计算器', desc: '常用计算工具', nameEn: 'Calculator', descEn: 'Everyday calculations', type: 'oneoff', category: '效率生活', icon: Calculator, entry: 'window', entryReady: true },
];

/** Tool ids kept off the ring toolbar. */
export const hiddenTools: ReadonlySet<ToolId> = new Set<ToolId>();

export function findTool(id: string): ToolInfo | undefined {
  return toolList.find((tool) => tool.id === id);
}

export function isToolCategory(value: string): value is ToolCategory {
  return (toolCategories as readonly string[]).includes(value);
}
