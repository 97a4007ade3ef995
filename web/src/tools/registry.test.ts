import { describe, expect, it } from 'vitest';
import { hiddenTools, toolCategories, toolList } from './registry';

function countBy(key: (tool: (typeof toolList)[number]) => string): Record<string, number> {
  const counts: Record<string, number> = {};
  for (const tool of toolList) counts[key(tool)] = (counts[key(tool)] ?? 0) + 1;
  return counts;
}

describe('toolList', () => {
  it('holds the 28 tools with the counts the pages show', () => {
    expect(toolList).toHaveLength(28);
    expect(new Set(toolList.map((tool) => tool.id)).size).toBe(28);
    expect(toolList.filter((tool) => tool.entryReady).map((tool) => tool.id)).toEqual([
      'convert',
      'unzip',
      'gif2mp4',
      'unit',
      'timer',
      'date',
      'calc',
    ]);
    expect(countBy((tool) => tool.entry)).toEqual({ hotkey: 10, context: 9, drag: 5, window: 4 });
    expect(toolCategories.map((category) => countBy((tool) => tool.category)[category])).toEqual([4, 5, 6, 4, 5, 4]);
    expect(toolList.filter((tool) => tool.remote).map((tool) => tool.id)).toEqual(['convert', 'gif2mp4']);
    expect(toolList.filter((tool) => tool.type === 'persistent')).toHaveLength(4);
  });

  it('lists the tools category by category, in the display order of the categories', () => {
    const order = toolList.map((tool) => toolCategories.indexOf(tool.category));
    expect(order).toEqual([...order].sort((a, b) => a - b));
    expect(toolList.every((tool) => typeof tool.icon === 'object' || typeof tool.icon === 'function')).toBe(true);
  });

  it('keeps no tool off the ring', () => {
    expect(hiddenTools.size).toBe(0);
  });
});
