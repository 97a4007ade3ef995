import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang, startLang } from '../../host/lang';
import { installFakeBridge, removeFakeBridge } from '../../testing/fakeBridge';
import { cleanup, click, render, textOf } from '../../testing/render';
import { waitUntil } from '../../testing/waitUntil';
import { joinPanels, lazyPanels } from '../../tools/panels';
import { findTool, type ToolInfo } from '../../tools/registry';
import { ToolPage } from './ToolPage';
import { ToolsHome } from './ToolsHome';

const panels = lazyPanels(joinPanels([]));

function tool(id: string): ToolInfo {
  const found = findTool(id);
  if (!found) throw new Error(id);
  return found;
}

beforeEach(() => {
  localStorage.clear();
  installFakeBridge().answer('set_lang', null);
  startLang();
  setLang('zh');
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
});

describe('ToolsHome', () => {
  it('shows only Base64 under its category for the query base, and opens it', () => {
    const onOpen = vi.fn();
    const { container } = render(<ToolsHome query="base" cat="all" onOpen={onOpen} />);
    expect(Array.from(container.querySelectorAll('.tool-group h2'), (h) => h.textContent)).toEqual(['编码工具']);
    const cards = container.querySelectorAll('.tool-card');
    expect(Array.from(cards, (card) => card.querySelector('.tool-card-name')?.textContent)).toEqual(['Base64 编解码']);
    expect(cards[0].getAttribute('title')).toBe('文本与 Base64 互转');
    click(cards[0]);
    expect(onOpen).toHaveBeenCalledWith('base64');
  });

  it('tells no match from an empty category', () => {
    expect(textOf(render(<ToolsHome query="zzz" cat="all" onOpen={() => undefined} />).container.querySelector('.empty-state'))).toBe('没有匹配的工具');
    expect(textOf(render(<ToolsHome query="" cat="其他" onOpen={() => undefined} />).container.querySelector('.empty-state'))).toBe('这个分类下还没有工具');
  });

  it('shows the entry status: 7 ready, the other 21, and the pending kinds', () => {
    setLang('en');
    const { container } = render(<ToolsHome query="" cat="all" onOpen={() => undefined} />);
    expect(textOf(container.querySelector('.entry-ring-count'))).toBe('7');
    expect(textOf(container.querySelector('.entry-rest'))).toBe('The other 21 open fine from the main window');
    expect(Array.from(container.querySelectorAll('.entry-kind'), (row) => row.textContent)).toEqual([
      'Standalone window4',
      'Global hotkey10 · pending',
      'Context menu9 · pending',
      'Drag to the ball5 · pending',
    ]);
    expect(Array.from(container.querySelectorAll('.tool-group h2'), (h) => h.textContent)).toEqual([
      'Office Helpers',
      'Text Processing',
      'Encoding Tools',
      'Image Tools',
      'File Tools',
      'Everyday Utilities',
    ]);
  });
});

describe('ToolPage', () => {
  it('frames the panel and lists related tools that open in its place', async () => {
    const onOpenTool = vi.fn();
    const { container } = render(<ToolPage panels={panels} tool={tool('unit')} onOpenTool={onOpenTool} />);
    expect(textOf(container.querySelector('.stage-where'))).toBe('本地运行 · 不联网');
    await waitUntil(() => textOf(container.querySelector('.tool-stage')) === '这个工具的面板还在制作中', 'the panel');
    const related = Array.from(container.querySelectorAll('.related-tool-name'), (name) => name.textContent);
    expect(related).toEqual(['计时番茄钟', '日期计算', '计算器']);
    click(container.querySelectorAll('.related-tool')[2]);
    click(container.querySelector('.link-btn'));
    expect(onOpenTool.mock.calls).toEqual([['calc'], ['dedupe']]);
  });

  it('starts a fresh panel and boundary for each tool', async () => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { container, rerender } = render(<ToolPage panels={panels} tool={tool('convert')} onOpenTool={() => undefined} />);
    expect(textOf(container.querySelector('.stage-where'))).toBe('上传到转换服务器');
    await waitUntil(() => container.querySelector('.tool-stage') !== null, 'the first panel');
    const firstStage = container.querySelector('.tool-stage');
    rerender(<ToolPage panels={panels} tool={tool('unzip')} onOpenTool={() => undefined} />);
    await waitUntil(() => container.querySelector('.tool-stage') !== null, 'the second panel');
    expect(container.querySelector('.tool-stage')).not.toBe(firstStage);
    expect(textOf(container.querySelector('.stage-name'))).toBe('解压缩');
    logged.mockRestore();
  });
});
