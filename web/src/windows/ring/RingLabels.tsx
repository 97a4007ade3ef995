import { useLayoutEffect, useRef, useState, type CSSProperties, type Ref } from 'react';
import type { LucideIcon } from 'lucide-react';
import { joinClasses } from '../../kit/joinClasses';
import { innerRing, outerRing, ringPoint, type SectorSpan } from './ringGeometry';
import { fitRingLabels, type MeasureText, type RingLabelFit, type RingLabelStyle } from './ringLabelFit';

export interface RingLabelItem {
  key: string;
  /** The full name first, then shorter ones the ring may fall back on. */
  names: readonly string[];
  span: SectorSpan;
  Icon: LucideIcon;
  /** Marks such as on and drop. */
  className?: string;
  style?: CSSProperties;
}

export interface RingLabelsProps {
  ring: 'outer' | 'inner';
  items: readonly RingLabelItem[];
}

// Half-pixel steps down to 9 px: a ring's labels share one size, so each step down costs them all.
const fontSizes = [11, 10.5, 10, 9.5, 9];
const spacing = { gap: 2, margin: 1.5 };
const styles: Record<RingLabelsProps['ring'], RingLabelStyle> = {
  outer: { iconSize: 16, fontSizes, lineHeight: 1.2, maxLines: 2, spacing },
  inner: { iconSize: 15, fontSizes, lineHeight: 1.2, maxLines: 3, spacing },
};
const bands = { outer: outerRing, inner: innerRing };

/**
 * Runs `work` with a measure of one-line text widths in the font of `like`. The text is measured
 * in a hidden element of the page's body, clear of the ring's grow-in animation, which would
 * scale it; there the text is laid out as the labels' is, at the window's own scale.
 */
function measuringLike<T>(like: Element, work: (measure: MeasureText) => T): T {
  const { fontFamily, fontWeight, fontStyle, letterSpacing } = getComputedStyle(like);
  const probe = document.createElement('span');
  probe.setAttribute('aria-hidden', 'true');
  Object.assign(probe.style, { position: 'fixed', left: '0', top: '0', visibility: 'hidden', whiteSpace: 'pre', fontFamily, fontWeight, fontStyle, letterSpacing });
  document.body.appendChild(probe);
  try {
    return work((text, fontSize) => {
      probe.style.fontSize = `${fontSize}px`;
      probe.textContent = text;
      return probe.getBoundingClientRect().width;
    });
  } finally {
    probe.remove();
  }
}

const px = (value: number) => `${value}px`;

interface LabelProps {
  item: RingLabelItem;
  ring: RingLabelsProps['ring'];
  fit: RingLabelFit | undefined;
  labelRef?: Ref<HTMLDivElement>;
}

function Label({ item, ring, fit, labelRef }: LabelProps) {
  const { Icon } = item;
  const iconSize = styles[ring].iconSize;
  const className = joinClasses('zmr-label', ring, item.className);
  if (!fit) {
    // Not set yet (the first render, before the fonts are measured): out of sight at its point.
    const at = ringPoint((bands[ring].r0 + bands[ring].r1) / 2, item.span.mid);
    return (
      <div ref={labelRef} className={className} style={{ ...item.style, left: px(at.x), top: px(at.y), visibility: 'hidden' }}>
        <Icon className="zmr-label-icon" size={iconSize} aria-hidden="true" />
        <span className="zmr-label-text">{item.names[0]}</span>
      </div>
    );
  }
  const icon = { left: fit.placement.icon.x - iconSize / 2, top: fit.placement.icon.y - iconSize / 2 };
  const text = { left: fit.placement.text.x - fit.box.width / 2, top: fit.placement.text.y - fit.box.height / 2 };
  const hasText = fit.box.width > 0;
  // The label's box holds both, so that its middle lies in the sector too.
  const left = hasText ? Math.min(icon.left, text.left) : icon.left;
  const top = hasText ? Math.min(icon.top, text.top) : icon.top;
  const right = hasText ? Math.max(icon.left + iconSize, text.left + fit.box.width) : icon.left + iconSize;
  const bottom = hasText ? Math.max(icon.top + iconSize, text.top + fit.box.height) : icon.top + iconSize;
  const textStyle: CSSProperties = {
    left: px(text.left - left),
    top: px(text.top - top),
    width: px(fit.box.width),
    fontSize: px(fit.fontSize),
    lineHeight: px(fit.lineHeight),
  };
  if (!hasText) textStyle.display = 'none';
  return (
    <div
      ref={labelRef}
      className={className}
      style={{ ...item.style, left: px(left), top: px(top), width: px(right - left), height: px(bottom - top) }}
      data-font-size={fit.fontSize}
    >
      <Icon className="zmr-label-icon" size={iconSize} aria-hidden="true" style={{ left: px(icon.left - left), top: px(icon.top - top) }} />
      <span className={joinClasses('zmr-label-text', fit.clipped && 'clipped')} style={textStyle}>
        {fit.lines ? fit.lines.join('\n') : fit.text}
      </span>
    </div>
  );
}

/**
 * The labels of one ring, each an icon and a name kept inside its own sector: the names are
 * measured in the labels' font and set by `fitRingLabels` before the ring is first painted.
 */
export function RingLabels({ ring, items }: RingLabelsProps) {
  const first = useRef<HTMLDivElement | null>(null);
  const key = JSON.stringify([ring, items.map((item) => [item.names, item.span.a0, item.span.a1])]);
  const [fitted, setFitted] = useState<{ key: string; fits: RingLabelFit[] } | null>(null);

  useLayoutEffect(() => {
    if (!first.current) return;
    const inputs = items.map((item) => ({ names: item.names, span: item.span }));
    const fits = measuringLike(first.current, (measure) => fitRingLabels(inputs, bands[ring], styles[ring], measure));
    setFitted({ key, fits });
    // The key stands for the items' names and sectors, all that the setting depends on; new
    // arrays with the same content must not measure again.
    // eslint-disable-next-line react-hooks/exhaustive-deps -- keyed on content, not identity
  }, [key]);

  const fits = fitted?.key === key ? fitted.fits : null;
  return (
    <>
      {items.map((item, i) => (
        <Label key={item.key} item={item} ring={ring} fit={fits?.[i]} labelRef={i === 0 ? first : undefined} />
      ))}
    </>
  );
}
