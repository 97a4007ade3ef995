import { currentLang } from '../host/lang';
import type { ToolCategory } from './registry';

interface CategoryNames {
  enLong: string;
  enShort: string;
  zhShort: string;
}

const categoryNames: Readonly<Record<ToolCategory, CategoryNames>> = {
  办公辅助: { enLong: 'Office Helpers', enShort: 'Office', zhShort: '办公' },
  文字处理: { enLong: 'Text Processing', enShort: 'Text', zhShort: '文字' },
  编码工具: { enLong: 'Encoding Tools', enShort: 'Encoding', zhShort: '编码' },
  图片处理: { enLong: 'Image Tools', enShort: 'Images', zhShort: '图片' },
  文件处理: { enLong: 'File Tools', enShort: 'Files', zhShort: '文件' },
  效率生活: { enLong: 'Everyday Utilities', enShort: 'Utility', zhShort: '效率' },
};

const entryKindNames: Readonly<Record<string, readonly [zh: string, en: string]>> = {
  hotkey: ['全局热键', 'Global hotkey'],
  context: ['右键菜单', 'Context menu'],
  drag: ['拖到悬浮球', 'Drag to the ball'],
  window: ['独立窗口', 'Standalone window'],
  none: ['无入口', 'No entry'],
};

function namesOf(category: string): CategoryNames | undefined {
  return Object.prototype.hasOwnProperty.call(categoryNames, category)
    ? categoryNames[category as ToolCategory]
    : undefined;
}

/** English long name in English; the category itself (its Chinese name) otherwise. */
export function categoryLabel(category: string): string {
  const names = namesOf(category);
  return currentLang() === 'en' && names ? names.enLong : category;
}

export function categoryShortLabel(category: string): string {
  const names = namesOf(category);
  if (!names) return category;
  return currentLang() === 'en' ? names.enShort : names.zhShort;
}

export function entryKindLabel(kind: string): string {
  if (!Object.prototype.hasOwnProperty.call(entryKindNames, kind)) return kind;
  const [zh, en] = entryKindNames[kind];
  return currentLang() === 'en' ? en : zh;
}

interface NamedTool {
  name: string;
  nameEn?: string;
  desc: string;
  descEn?: string;
}

export function toolName(tool: Pick<NamedTool, 'name' | 'nameEn'>): string {
  return currentLang() === 'en' && tool.nameEn ? tool.nameEn : tool.name;
}

export function toolDesc(tool: Pick<NamedTool, 'desc' | 'descEn'>): string {
  return currentLang() === 'en' && tool.descEn ? tool.descEn : tool.desc;
}
