import { Pipette } from 'lucide-react';
import { memo, useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { pickerStart, pickerStop } from '../../host/commands';
import { useLang } from '../../host/lang';
import { useBackendEvent } from '../../host/useBackendEvent';
import { ColourForms, Notice } from '../../kit/panelControls';
import { ActionsRow, CopyButton } from '../../kit/widgets';
import { hslText, rgbText } from './colorNotation';
import { addToHistory, asPixelColor, samePixel, type HistoryEntry, type PixelColor } from './pickerState';
import './picker.css';

/** Picks a colour anywhere on the screen through the native picker, and keeps the last few picked. */
export function ColorPickerPanel() {
  const { t } = useLang();
  const [picking, setPicking] = useState(false);
  const [picked, setPicked] = useState<PixelColor | null>(null);
  // Each change clears the preview: a start, a cancel, a pick and a cancel from the picker.
  const [previewEnds, setPreviewEnds] = useState(0);
  const [history, setHistory] = useState<HistoryEntry[]>([]);
  const open = useRef(true);

  useEffect(() => {
    open.current = true;
    return () => {
      open.current = false;
    };
  }, []);

  useBackendEvent<unknown>('picker://picked', (payload) => {
    const color = asPixelColor(payload);
    setPicking(false);
    setPreviewEnds((n) => n + 1);
    if (!color) return;
    setPicked(color);
    setHistory((current) => addToHistory(current, { hex: color.hex, r: color.r, g: color.g, b: color.b }));
  });
  useBackendEvent<unknown>('picker://cancelled', () => {
    setPicking(false);
    setPreviewEnds((n) => n + 1);
  });

  const start = useCallback(() => {
    setPicked(null);
    setPreviewEnds((n) => n + 1);
    setPicking(true);
    pickerStart().catch(() => {
      if (open.current) setPicking(false);
    });
  }, []);

  const cancel = useCallback(() => {
    setPicking(false);
    setPreviewEnds((n) => n + 1);
    pickerStop().catch(() => undefined);
  }, []);

  return (
    <>
      <div className="picker-head">
        <div className="picker-head-text">
          <div className="picker-title">{t('panel.color-picker.title')}</div>
          <div className="picker-desc">
            {picking ? t('panel.color-picker.desc.picking') : t('panel.color-picker.desc.idle')}
          </div>
        </div>
        {picking ? (
          <button type="button" className="ghost-btn picker-cancel" onClick={cancel}>
            {t('panel.color-picker.cancel')}
          </button>
        ) : (
          <button type="button" className="primary-btn picker-start" onClick={start}>
            <Pipette size={14} aria-hidden="true" />
            {t('panel.color-picker.start')}
          </button>
        )}
      </div>
      {picking ? (
        <Notice kind="ok">
          <span className="picker-notice">
            <Pipette size={14} aria-hidden="true" />
            {t('panel.color-picker.picking')}
          </span>
        </Notice>
      ) : null}
      <ShownColour picking={picking} picked={picked} previewEnds={previewEnds} />
      {history.length > 0 ? (
        <div className="picker-history">
          <div className="field-label">{t('panel.color-picker.history')}</div>
          <div className="picker-chips">
            {history.map((entry) => {
              const label = `${entry.hex} · ${rgbText(entry)}`;
              return (
                <button
                  type="button"
                  className="picker-chip"
                  key={entry.hex}
                  title={label}
                  aria-label={label}
                  style={{ background: entry.hex }}
                  onClick={() => setHistory((current) => addToHistory(current, entry))}
                />
              );
            })}
          </div>
        </div>
      ) : null}
    </>
  );
}

interface ShownColourProps {
  picking: boolean;
  picked: PixelColor | null;
  /** Changes whenever the preview ends. */
  previewEnds: number;
}

/**
 * The shown colour: the preview while there is one, else the picked colour. The preview lives
 * here, so a preview renders only the swatch, its texts and the copy buttons again, not the panel.
 */
const ShownColour = memo(function ShownColour({ picking, picked, previewEnds }: ShownColourProps) {
  const { t } = useLang();
  const [preview, setPreview] = useState<PixelColor | null>(null);
  const [ends, setEnds] = useState(previewEnds);
  let current = preview;
  if (ends !== previewEnds) {
    setEnds(previewEnds);
    setPreview(null);
    current = null;
  }

  // The preview on screen: the same sample again (a still pointer) is dropped before React
  // hears of it.
  const showing = useRef<PixelColor | null>(null);
  useLayoutEffect(() => {
    showing.current = current;
  });
  useBackendEvent<unknown>('picker://preview', (payload) => {
    const color = asPixelColor(payload);
    if (color && !samePixel(showing.current, color)) setPreview(color);
  });

  const shown = current ?? picked;
  if (!shown) return picking ? null : <Notice kind="quiet">{t('panel.color-picker.empty')}</Notice>;
  const hint =
    current && !picked
      ? t('panel.color-picker.hint.preview', { x: current.x, y: current.y })
      : t('panel.color-picker.hint.picked', { x: shown.x, y: shown.y });
  return (
    <div className="picker-shown">
      <Notations hex={shown.hex} r={shown.r} g={shown.g} b={shown.b} />
      <ActionsRow hint={<span className="picker-hint">{hint}</span>}>
        <CopyColour hex={shown.hex} r={shown.r} g={shown.g} b={shown.b} />
      </ActionsRow>
    </div>
  );
});

type Colour = Pick<PixelColor, 'hex' | 'r' | 'g' | 'b'>;

// The parts that follow the colour alone: a preview that only moves over the same colour
// renders the hint again, not these.
const Notations = memo(function Notations(colour: Colour) {
  return (
    <ColourForms
      swatch={colour.hex}
      forms={[
        ['HEX', colour.hex],
        ['RGB', rgbText(colour)],
        ['HSL', hslText(colour.r, colour.g, colour.b)],
      ]}
    />
  );
});

const CopyColour = memo(function CopyColour(colour: Colour) {
  const { t } = useLang();
  return (
    <>
      <CopyButton text={colour.hex} label={t('panel.color-picker.copyHex')} />
      <CopyButton text={rgbText(colour)} label={t('panel.color-picker.copyRgb')} />
    </>
  );
});
