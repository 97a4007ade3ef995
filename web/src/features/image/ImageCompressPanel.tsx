import { Download, ImageUp, Minimize2 } from 'lucide-react';
import { useRef, useState } from 'react';
import { useLang } from '../../host/lang';
import { FilePick } from '../../kit/FilePick';
import { Notice, RadioOption } from '../../kit/panelControls';
import { ActionsRow } from '../../kit/widgets';
import { encodeCanvas, loadImage, makeCanvas } from './canvas';
import { compressedName, savedPercent, sizeText, type CompressFormat } from './imageRules';
import { useObjectUrl } from './useObjectUrl';
import './image.css';

interface Picked {
  name: string;
  size: number;
  width: number;
  height: number;
  image: HTMLImageElement;
}

interface Compressed {
  size: number;
  name: string;
}

export function ImageCompressPanel() {
  const { t } = useLang();
  const [picked, setPicked] = useState<Picked | null>(null);
  const [sourceUrl, setSourceBlob] = useObjectUrl();
  const [resultUrl, setResultBlob] = useObjectUrl();
  const [result, setResult] = useState<Compressed | null>(null);
  const [quality, setQuality] = useState(80);
  const [format, setFormat] = useState<CompressFormat>('jpeg');
  const [busy, setBusy] = useState(false);
  // Counts loaded images, so an encoding that ends after another image came is not shown as its result.
  const loads = useRef(0);

  const pick = (file: File) => {
    const url = URL.createObjectURL(file);
    loadImage(url).then(
      (image) => {
        loads.current += 1;
        setSourceBlob(file);
        URL.revokeObjectURL(url);
        setPicked({ name: file.name, size: file.size, width: image.naturalWidth, height: image.naturalHeight, image });
        setResultBlob(null);
        setResult(null);
      },
      // An image that does not load leaves the panel as it was.
      () => URL.revokeObjectURL(url),
    );
  };

  const compress = async () => {
    if (!picked) return;
    setBusy(true);
    const loadAtStart = loads.current;
    try {
      const drawn = makeCanvas(picked.width, picked.height);
      if (!drawn) return;
      if (format === 'jpeg') {
        // JPEG has no transparency: transparent parts become white, not black.
        drawn.context.fillStyle = '#ffffff';
        drawn.context.fillRect(0, 0, picked.width, picked.height);
      }
      drawn.context.drawImage(picked.image, 0, 0);
      const blob = await encodeCanvas(drawn.canvas, format === 'jpeg' ? 'image/jpeg' : 'image/webp', quality / 100);
      if (!blob || loads.current !== loadAtStart) return;
      setResultBlob(blob);
      setResult({ size: blob.size, name: compressedName(picked.name, format) });
    } finally {
      setBusy(false);
    }
  };

  const change = result && picked ? savedPercent(result.size, picked.size) : 0;

  return (
    <>
      <FilePick
        label={t('panel.image-compress.pick')}
        icon={<ImageUp size={14} aria-hidden="true" />}
        accept="image/*"
        onFiles={(files) => pick(files[0])}
        chosen={picked?.name}
      />
      {picked ? (
        <>
          <div className="image-figures">
            <div className="image-figure">
              <span className="image-figure-label">{t('panel.image-compress.originalSize')}</span>
              <span className="image-figure-value">{sizeText(picked.size)}</span>
            </div>
            <div className="image-figure">
              <span className="image-figure-label">{t('panel.image-compress.dimensions')}</span>
              <span className="image-figure-value">
                {picked.width} × {picked.height}
              </span>
            </div>
            {result ? (
              <div className="image-figure">
                <span className="image-figure-label">
                  {t('panel.image-compress.compressed', {
                    delta: change > 0 ? t('panel.image-compress.saved', { n: change }) : t('panel.image-compress.grew', { n: -change }),
                  })}
                </span>
                <span className={change > 0 ? 'image-figure-value is-smaller' : 'image-figure-value is-larger'}>
                  {sizeText(result.size)}
                </span>
              </div>
            ) : null}
          </div>
          <div className="field">
            <span className="field-label">{t('panel.image-compress.quality')}</span>
            <div className="image-quality">
              <input
                type="range"
                min={10}
                max={100}
                value={quality}
                aria-label={t('panel.image-compress.quality')}
                onChange={(event) => setQuality(Number(event.target.value))}
              />
              <span className="image-quality-value">{quality}</span>
            </div>
          </div>
          <div className="options">
            <RadioOption name="image-compress-format" label={t('panel.image-compress.jpeg')} checked={format === 'jpeg'} onSelect={() => setFormat('jpeg')} />
            <RadioOption name="image-compress-format" label={t('panel.image-compress.webp')} checked={format === 'webp'} onSelect={() => setFormat('webp')} />
          </div>
          <ActionsRow hint={busy ? t('panel.image-compress.busy') : undefined}>
            <button type="button" className="primary-btn" disabled={busy} onClick={() => void compress()}>
              <Minimize2 size={14} aria-hidden="true" />
              <span>{t('panel.image-compress.compress')}</span>
            </button>
            {result && resultUrl ? (
              <a className="ghost-btn image-download" href={resultUrl} download={result.name}>
                <Download size={14} aria-hidden="true" />
                <span>{t('panel.image-compress.download')}</span>
              </a>
            ) : null}
          </ActionsRow>
          <div className="image-compare">
            <figure>
              <figcaption>{t('panel.image-compress.original')}</figcaption>
              <img src={sourceUrl} alt={t('panel.image-compress.original')} />
            </figure>
            <figure>
              <figcaption>{t('panel.image-compress.after')}</figcaption>
              {resultUrl ? <img src={resultUrl} alt={t('panel.image-compress.after')} /> : null}
            </figure>
          </div>
        </>
      ) : (
        <Notice kind="quiet">{t('panel.image-compress.empty')}</Notice>
      )}
    </>
  );
}
