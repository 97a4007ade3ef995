import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setLang, startLang } from '../host/lang';
import { installFakeBridge, removeFakeBridge } from '../testing/fakeBridge';
import { categoryLabel, categoryShortLabel, entryKindLabel, toolDesc, toolName } from './labels';
import { findTool } from './registry';

beforeEach(() => {
  localStorage.clear();
  installFakeBridge().answer('set_lang', null);
});

afterEach(removeFakeBridge);

describe('the label helpers', () => {
  it('names categories, entry kinds and tools in both languages', () => {
    localStorage.setItem('tavrin-lang', 'zh');
    startLang();
    const convert = findTool('convert');
    if (!convert) throw new Error('convert missing');
    expect([categoryLabel('编码工具'), categoryShortLabel('编码工具'), entryKindLabel('drag'), toolName(convert)]).toEqual([
      '编码工具',
      '编码',
      '拖到悬浮球',
      '文件转换',
    ]);
    setLang('en');
    expect([categoryLabel('编码工具'), categoryShortLabel('效率生活'), entryKindLabel('none'), toolName(convert), toolDesc(convert)]).toEqual([
      'Encoding Tools',
      'Utility',
      'No entry',
      'File Convert',
      'Convert documents, images, media and archives (on the server)',
    ]);
    expect([categoryLabel('其他'), entryKindLabel('tray'), toolName({ name: '工具', nameEn: '' })]).toEqual(['其他', 'tray', '工具']);
  });
});
