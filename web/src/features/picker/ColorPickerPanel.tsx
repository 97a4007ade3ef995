import { Pipette } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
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
  const [preview, setPreview] = useState<PixelColor | null>(null);
  const [picked, setPicked] = useState<PixelColor | null>(null);
  const [history, setHistory] = useState<HistoryEntry[]>([]);
  const open = useRef(true);

  useEffect(() => {
    open.current = true;
    return () => {
      open.current = false;
    };
  }, []);

  useBackendEvent<unknown>('picker://preview', (payload) => {
    const color = asPixelColor(payload);
    // The same sample again changes nothing, so a still pointer costs no render.
    if (color) setPreview((current) => (samePixel(current, color) ? current : color));
  });
  useBackendEvent<unknown>('picker://picked', (payload) => {
    const color = asPixelColor(payload);
    setPicking(false);
    setPreview(null);
    if (!color) return;
    setPicked(color);
    setHistory((current) => addToHistory(current, { hex: color.hex, r: color.r, g: color.g, b: color.b }));
  });
  useBackendEvent<unknown>('picker://cancelled', () => {
    setPicking(false);
    setPreview(null);
  });

  const start = useCallback(() => {
    setPicked(null);
    setPreview(null);
    setPicking(true);
    pickerStart().catch(() => {
      if (open.current) setPicking(false);
    });
  }, []);

  const cancel = useCallback(() => {
    setPicking(false);
    setPreview(null);
    pickerStop().catch(() => undefined);
  }, []);

  const shown = preview ?? picked;
  const hint = shown
    ? preview && !picked
      ? t('panel.color-picker.hint.preview', { x: preview.x, y: preview.y })
      : t('panel.color-picker.hint.picked', { x: shown.x, y: shown.y })
    : undefined;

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
      {shown ? (
        <>
          <ColourForms
            swatch={shown.hex}
            forms={[
              ['HEX', shown.hex],
              ['RGB', rgbText(shown)],
              ['HSL', hslText(shown.r, shown.g, shown.b)],
            ]}
          />
          <ActionsRow hint={hint}>
            <CopyButton text={shown.hex} label={t('panel.color-picker.copyHex')} />
            <CopyButton text={rgbText(shown)} label={t('panel.color-picker.copyRgb')} />
          </ActionsRow>
        </>
      ) : picking ? null : (
        <Notice kind="quiet">{t('panel.color-picker.empty')}</Notice>
      )}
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
