import { Eraser, ImageUp, Save } from 'lucide-react';
import { useRef } from 'react';
import { useDroppedPath } from '../../host/dragDrop';
import { useLang } from '../../host/lang';
import { formatSize } from '../../kit/files';
import { FilePick } from '../../kit/FilePick';
import { Notice, Segmented } from '../../kit/panelControls';
import { ActionsRow, CopyButton, TextField } from '../../kit/widgets';
import { ecLevels } from './qrTables';
import { useQrMaker } from './useQrMaker';
import { useQrReader } from './useQrReader';
import './qr.css';

const levelOptions = ecLevels.map((level) => ({ value: level, label: level }));

export function QrPanel() {
  const { t } = useLang();
  const canvas = useRef<HTMLCanvasElement>(null);
  const maker = useQrMaker(canvas);
  const reader = useQrReader();
  const { symbol } = maker;
  const { result, read } = reader;

  useDroppedPath(read);

  return (
    <>
      <TextField
        label={t('panel.qrcode.content.label')}
        value={maker.content}
        onChange={maker.setContent}
        placeholder={t('panel.qrcode.content.placeholder')}
        mono={false}
      />
      <div className="field">
        <span className="field-label">{t('panel.qrcode.ecLevel')}</span>
        <Segmented options={levelOptions} value={maker.level} onChange={maker.setLevel} label={t('panel.qrcode.ecLevel')} />
      </div>
      {maker.error ? <Notice kind="error">{maker.error}</Notice> : null}
      {symbol ? (
        <div className="field">
          <span className="field-label">
            {t('panel.qrcode.matrix', { version: symbol.version, size: symbol.size, mask: symbol.mask })}
          </span>
          <canvas ref={canvas} className="qr-canvas" />
        </div>
      ) : null}
      {maker.savedPath ? (
        <div className="qr-saved">
          <Notice kind="quiet">{t('panel.qrcode.saved', { path: maker.savedPath })}</Notice>
          <CopyButton text={maker.savedPath} label={t('panel.qrcode.copyPath')} />
        </div>
      ) : null}
      <ActionsRow hint={t('panel.qrcode.hint')}>
        <button type="button" className="primary-btn" disabled={!symbol} onClick={maker.save}>
          <Save size={14} aria-hidden="true" />
          <span>{t('panel.qrcode.save')}</span>
        </button>
        <button type="button" className="ghost-btn" disabled={maker.content === '' && maker.savedPath === ''} onClick={maker.clear}>
          <Eraser size={14} aria-hidden="true" />
          <span>{t('panel.qrcode.clear')}</span>
        </button>
      </ActionsRow>
      <FilePick
        title={t('panel.qrcode.decode.label')}
        label={t('panel.qrcode.decode.pick')}
        icon={<ImageUp size={14} aria-hidden="true" />}
        disabled={reader.decoding}
        onPick={reader.pick}
        chosen={reader.file ? t('panel.qrcode.decode.file', { name: reader.file.name, size: formatSize(reader.file.size) }) : undefined}
        hint={t('panel.qrcode.decode.drop')}
      />
      {reader.decoding ? <Notice kind="quiet">{t('panel.qrcode.decoding')}</Notice> : null}
      {reader.error ? <Notice kind="error">{reader.error}</Notice> : null}
      {result ? (
        <Notice kind="quiet">
          <div className="qr-result">
            <span>{t('panel.qrcode.result', { version: result.version, ec: result.ecLevel })}</span>
            <span className="qr-result-text">{result.text}</span>
            <div>
              <CopyButton text={result.text} label={t('panel.qrcode.copyText')} />
            </div>
          </div>
        </Notice>
      ) : null}
    </>
  );
}
