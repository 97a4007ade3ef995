import { describe, expect, it } from 'vitest';
import { findTool } from './registry';
import { relatedTools, toolGroups } from './search';

function shown(query: string, cat = 'all'): string[] {
  return toolGroups(query, cat).flatMap((group) => group.tools.map((tool) => tool.id));
}

describe('toolGroups', () => {
  it.each([
    // Names (图片压缩, 图片识别) and descriptions (调整图片尺寸, 文档、图片…).
    { query: '图片', ids: ['image-compress', 'image-resize', 'ocr', 'convert'] },
    { query: '互转', ids: ['case', 'base64', 'timestamp', 'color', 'convert'] },
    { query: '  BASE ', ids: ['base64'] },
    { query: 'json', ids: ['json'] },
    { query: 'Server', ids: ['convert', 'gif2mp4'] },
    // Only across joined fields: the end of 计算器 meets the start of 常用计算工具; descEn meets the id.
    { query: '器常用', ids: ['calc'] },
    { query: 'calculationscalc', ids: ['calc'] },
    { query: 'color-picker', ids: ['color-picker'] },
    { query: 'nothing like this', ids: [] },
  ])('query "$query" shows $ids', ({ query, ids }) => {
    expect(shown(query)).toEqual(ids);
  });

  it('keeps every tool for a blank query and drops empty groups', () => {
    expect(shown('   ')).toHaveLength(28);
    expect(toolGroups('base', 'all').map((group) => group.category)).toEqual(['编码工具']);
  });

  it('limits the groups to the chosen category', () => {
    expect(shown('', '效率生活')).toEqual(['unit', 'timer', 'date', 'calc']);
    expect(shown('base', '文字处理')).toEqual([]);
    expect(shown('', '不存在')).toEqual([]);
  });
});

describe('relatedTools', () => {
  it.each([
    { id: 'unit', related: ['timer', 'date', 'calc'] },
    { id: 'dedupe', related: ['case', 'word-count', 'replace', 'trim'] },
    { id: 'trim', related: ['dedupe', 'case', 'word-count', 'replace'] },
  ])('of $id: $related', ({ id, related }) => {
    const tool = findTool(id);
    if (!tool) throw new Error(id);
    expect(relatedTools(tool).map((other) => other.id)).toEqual(related);
  });
});
