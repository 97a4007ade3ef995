import { toolCategories, toolList, type EntryKind, type ToolCategory, type ToolInfo } from './registry';

export interface ToolGroup {
  category: ToolCategory;
  tools: ToolInfo[];
}

/** The texts a query is matched against, joined without separators. */
function haystack(tool: ToolInfo): string {
  return (tool.name + tool.desc + tool.nameEn + tool.descEn + tool.id).toLowerCase();
}

/**
 * The categories to show (`all`, or one category name), each with its tools in registry order
 * that match the trimmed, lower-cased query; empty groups are dropped.
 */
export function toolGroups(query: string, cat: string): ToolGroup[] {
  const needle = query.trim().toLowerCase();
  const categories = cat === 'all' ? toolCategories : toolCategories.filter((category) => category === cat);
  return categories
    .map((category) => ({
      category,
      tools: toolList.filter((tool) => tool.category === category && (!needle || haystack(tool).includes(needle))),
    }))
    .filter((group) => group.tools.length > 0);
}

/** Up to four other tools of the same category, in registry order. */
export function relatedTools(tool: ToolInfo): ToolInfo[] {
  return toolList.filter((other) => other.category === tool.category && other.id !== tool.id).slice(0, 4);
}

export function countByEntry(kind: EntryKind): number {
  return toolList.filter((tool) => tool.entry === kind).length;
}

export function readyCount(): number {
  return toolList.filter((tool) => tool.entryReady).length;
}
