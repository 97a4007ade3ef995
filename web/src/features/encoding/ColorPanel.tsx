import { useId, useState } from 'react';
import { useLang } from '../../host/lang';
import { ColourForms, Notice } from '../../kit/panelControls';
import { ActionsRow, CopyButton } from '../../kit/widgets';
import { takePendingText } from '../../tools/handoff';
import { parseColor, toHex, toHslText, toRgbText } from './colorConvert';
import './encoding.css';

const startColor = '#3F5D8A';

export function ColorPanel() {
  const { t } = useLang();
  const inputId = useId();
  const [input, setInput] = useState(() => takePendingText() || startColor);
  const color = parseColor(input);
  const forms = color ? { hex: toHex(color), rgb: toRgbText(color), hsl: toHslText(color) } : null;

  return (
    <>
      <div className="field">
        <label className="field-label" htmlFor={inputId}>
          {t('panel.color.input')}
        </label>
        <div className="enc-color-entry">
          <input
            id={inputId}
            type="text"
            className="line-input mono"
            value={input}
            placeholder={t('panel.color.inputPlaceholder')}
            spellCheck={false}
            autoComplete="off"
            onChange={(event) => setInput(event.target.value)}
          />
          <input
            type="color"
            className="enc-chooser"
            title={t('panel.color.pick')}
            aria-label={t('panel.color.pick')}
            value={forms ? forms.hex.toLowerCase() : '#000000'}
            onChange={(event) => setInput(event.target.value)}
          />
        </div>
      </div>
      {!forms && input.trim() !== '' ? <Notice kind="error">{t('panel.color.invalid')}</Notice> : null}
      {forms ? (
        <>
          <ColourForms
            swatch={forms.hex}
            forms={[
              ['HEX', forms.hex],
              ['RGB', forms.rgb],
              ['HSL', forms.hsl],
            ]}
          />
          <ActionsRow>
            <CopyButton text={forms.hex} label={t('panel.color.copyHex')} />
            <CopyButton text={forms.rgb} label={t('panel.color.copyRgb')} />
            <CopyButton text={forms.hsl} label={t('panel.color.copyHsl')} />
          </ActionsRow>
        </>
      ) : null}
    </>
  );
}
