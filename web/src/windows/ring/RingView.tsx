import { useLang } from '../../host/lang';
import { joinClasses } from '../../kit/joinClasses';
import { categoryLabel, categoryShortLabel, toolDesc, toolName } from '../../tools/labels';
import { findTool, type ToolId, type ToolInfo } from '../../tools/registry';
import {
  clipPreview,
  discRadius,
  innerRing,
  outerRing,
  ringCentre,
  ringSize,
  sectorPath,
  sectorSpan,
  type RingCategory,
} from './ringGeometry';
import type { LastResult } from './ringState';
import { RingLabels } from './RingLabels';

const clipPreviewLength = 34;
const outputPreviewLength = 120;
// Each category sector starts 20 ms after the one before it, the last no later than 120 ms.
const sectorDelayStepMs = 20;
const sectorDelayCapMs = 120;

export interface RingViewProps {
  categories: readonly RingCategory[];
  selected: string;
  hoveredCategory: string | null;
  hoveredTool: ToolId | null;
  dropCategory: string | null;
  instantTools: readonly string[];
  result: LastResult | null;
  clipboard: string;
  hotkeyError: string | null;
  onHoverCategory: (name: string | null) => void;
  onSelectCategory: (name: string) => void;
  onHoverTool: (id: ToolId | null) => void;
  onTool: (tool: ToolInfo) => void;
  onOpenPanel: (id: ToolId) => void;
  onClose: () => void;
}

function preview(text: string, length: number): string {
  const chars = Array.from(text);
  return chars.length > length ? chars.slice(0, length).join('') : text;
}

function Centre(props: RingViewProps) {
  const { t } = useLang();
  const { result, hoveredTool, hoveredCategory, categories } = props;
  if (result) {
    const tool = findTool(result.tool);
    const { ok, message, output } = result.result;
    return (
      <>
        <div className="zmr-title">{tool ? toolName(tool) : result.tool}</div>
        <div className={joinClasses('zmr-msg', ok ? 'ok' : 'err')} role="status">
          {message}
        </div>
        {output ? <div className="zmr-out">{preview(output, outputPreviewLength)}</div> : null}
        <div className="zmr-actions">
          <button type="button" className="zmr-btn" onClick={() => props.onOpenPanel(result.tool)}>
            {t('shell.ring.openPanel')}
          </button>
          <button type="button" className="zmr-btn" onClick={props.onClose}>
            {t('shell.ring.close')}
          </button>
        </div>
      </>
    );
  }
  const tool = hoveredTool ? findTool(hoveredTool) : undefined;
  if (tool) {
    const instant = props.instantTools.includes(tool.id);
    return (
      <>
        <div className="zmr-title">{toolName(tool)}</div>
        <div className="zmr-desc">{toolDesc(tool)}</div>
        <div className="zmr-tag">{instant ? t('shell.ring.instant') : t('shell.ring.expand')}</div>
      </>
    );
  }
  const category = hoveredCategory ? categories.find((entry) => entry.name === hoveredCategory) : undefined;
  if (category) {
    return (
      <>
        <div className="zmr-title">{categoryLabel(category.name)}</div>
        <div className="zmr-sub">{t('shell.ring.toolCount', { n: category.tools.length })}</div>
      </>
    );
  }
  return (
    <>
      <div className="zmr-brand">{t('shell.brand')}</div>
      <div className="zmr-clip">{props.clipboard ? clipPreview(props.clipboard, clipPreviewLength) : t('shell.ring.clipEmpty')}</div>
      {props.hotkeyError ? (
        <div className="zmr-sub warn">{t('shell.ring.hotkeyTaken')}</div>
      ) : (
        <div className="zmr-sub">{t('shell.ring.hint')}</div>
      )}
    </>
  );
}

/** The tool ring: categories outside, the selected category's tools inside, the centre disc. */
export function RingView(props: RingViewProps) {
  const { categories, selected, hoveredTool, dropCategory } = props;
  const tools = categories.find((category) => category.name === selected)?.tools ?? [];
  const n = categories.length;
  const m = tools.length;

  return (
    <div className="zmr-wrap">
      <div className="zmr">
        <svg className="zmr-svg" viewBox={`0 0 ${ringSize} ${ringSize}`} width={ringSize} height={ringSize}>
          {categories.map((category, i) => {
            const span = sectorSpan(i, n);
            return (
              <path
                key={category.name}
                className={joinClasses('zmr-seg', 'outer', category.name === selected && 'on', category.name === dropCategory && 'drop')}
                style={{ animationDelay: `${Math.min(sectorDelayCapMs, i * sectorDelayStepMs)}ms` }}
                d={sectorPath(outerRing.r0, outerRing.r1, span.a0, span.a1)}
                data-category={category.name}
                onMouseEnter={() => props.onHoverCategory(category.name)}
                onMouseLeave={() => props.onHoverCategory(null)}
                onClick={() => props.onSelectCategory(category.name)}
              >
                <title>{categoryLabel(category.name)}</title>
              </path>
            );
          })}
          <g className="zmr-tools" key={selected}>
            {tools.map((tool, j) => {
              const span = sectorSpan(j, m);
              return (
                <path
                  key={tool.id}
                  className={joinClasses('zmr-seg', 'inner', tool.id === hoveredTool && 'on')}
                  d={sectorPath(innerRing.r0, innerRing.r1, span.a0, span.a1)}
                  data-tool={tool.id}
                  onMouseEnter={() => props.onHoverTool(tool.id)}
                  onMouseLeave={() => props.onHoverTool(null)}
                  onClick={() => props.onTool(tool)}
                >
                  <title>{toolName(tool)}</title>
                </path>
              );
            })}
          </g>
          <circle className="zmr-disc" cx={ringCentre} cy={ringCentre} r={discRadius} />
        </svg>
        <RingLabels
          ring="outer"
          items={categories.map((category, i) => ({
            key: category.name,
            names: [categoryLabel(category.name), categoryShortLabel(category.name)],
            span: sectorSpan(i, n),
            // categories without tools are left off the ring: each has a first tool's icon
            Icon: category.tools[0].icon,
            className: joinClasses(category.name === selected && 'on', category.name === dropCategory && 'drop'),
            style: { animationDelay: `${Math.min(sectorDelayCapMs, i * sectorDelayStepMs)}ms` },
          }))}
        />
        <div className="zmr-tool-labels" key={selected}>
          <RingLabels
            ring="inner"
            items={tools.map((tool, j) => ({
              key: tool.id,
              names: [toolName(tool)],
              span: sectorSpan(j, m),
              Icon: tool.icon,
              className: joinClasses(tool.id === hoveredTool && 'on'),
            }))}
          />
        </div>
        <div className="zmr-center" aria-live="polite">
          <Centre {...props} />
        </div>
      </div>
    </div>
  );
}
