import { Download, ImageUp, Scaling } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { useLang } from '../../host/lang';
import { loadFile } from '../../kit/files';
import { FilePick } from '../../kit/FilePick';
import { CheckOption, Notice } from '../../kit/panelControls';
import { ActionsRow } from '../../kit/widgets';
import { takePendingFile } from '../../tools/handoff';
import { encodeCanvas, loadImage, makeCanvas } from './canvas';
import { baseName, imageTypeOfName, resizedName, withHeight, withWidth, type Size } from './imageRules';
import { useObjectUrl } from './useObjectUrl';
import './image.css';

interface Picked {
  name: string;
  width: number;
  height: number;
  image: HTMLImageElement;
}

export function ImageResizePanel() {
  const { t } = useLang();
  const [picked, setPicked] = useState<Picked | null>(null);
  const [sourceUrl, setSourceBlob] = useObjectUrl();
  const [resultUrl, setResultBlob] = useObjectUrl();
  const [resultName, setResultName] = useState('');
  const [size, setSize] = useState<Size>({ width: 1, height: 1 });
  const [locked, setLocked] = useState(true);
  const mounted = useRef(true);
  // Counts loaded images, so an encoding that ends after another image came is not shown as its result.
  const loads = useRef(0);

  const pick = useCallback(
    (file: File) => {
      const url = URL.createObjectURL(file);
      loadImage(url).then(
        (image) => {
          URL.revokeObjectURL(url);
          if (!mounted.current) return;
          loads.current += 1;
          setSourceBlob(file);
          setPicked({ name: file.name, width: image.naturalWidth, height: image.naturalHeight, image });
          setSize({ width: image.naturalWidth, height: image.naturalHeight });
          setResultBlob(null);
          setResultName('');
        },
        // An image that does not load leaves the panel as it was.
        () => URL.revokeObjectURL(url),
      );
    },
    [setSourceBlob, setResultBlob],
  );

  // A file handed over by the ring's file mode is taken as if chosen, once (pick never changes);
  // a failure is ignored.
  useEffect(() => {
    mounted.current = true;
    const path = takePendingFile();
    if (path) {
      const name = baseName(path);
      loadFile(path, name, imageTypeOfName(name)).then(
        (file) => {
          if (mounted.current) pick(file);
        },
        () => undefined,
      );
    }
    return () => {
      mounted.current = false;
    };
  }, [pick]);

  const ratio = picked ? picked.width / picked.height : 1;

  const generate = async () => {
    if (!picked || size.width < 1 || size.height < 1) return;
    const loadAtStart = loads.current;
    const drawn = makeCanvas(size.width, size.height);
    if (!drawn) return;
    drawn.context.imageSmoothingEnabled = true;
    drawn.context.imageSmoothingQuality = 'high';
    drawn.context.drawImage(picked.image, 0, 0, size.width, size.height);
    const blob = await encodeCanvas(drawn.canvas, 'image/png');
    if (!blob || !mounted.current || loads.current !== loadAtStart) return;
    setResultBlob(blob);
    setResultName(resizedName(picked.name, size.width, size.height));
  };

  return (
    <>
      <FilePick
        label={t('panel.image-resize.pick')}
        icon={<ImageUp size={14} aria-hidden="true" />}
        accept="image/*"
        onFiles={(files) => pick(files[0])}
        chosen={picked?.name}
      />
      {picked ? (
        <>
          <div className="hint">{t('panel.image-resize.originalSize', { w: picked.width, h: picked.height })}</div>
          <div className="options image-size-row">
            <label className="image-side">
              <span className="field-label">{t('panel.image-resize.width')}</span>
              <input
                className="line-input"
                type="number"
                min={1}
                value={size.width}
                onChange={(event) => setSize(withWidth(size, event.target.value, ratio, locked))}
              />
            </label>
            <label className="image-side">
              <span className="field-label">{t('panel.image-resize.height')}</span>
              <input
                className="line-input"
                type="number"
                min={1}
                value={size.height}
                onChange={(event) => setSize(withHeight(size, event.target.value, ratio, locked))}
              />
            </label>
          </div>
          <div className="options">
            <CheckOption label={t('panel.image-resize.lock')} checked={locked} onChange={setLocked} />
            <button type="button" className="ghost-btn" onClick={() => setSize({ width: picked.width, height: picked.height })}>
              {t('panel.image-resize.reset')}
            </button>
            <button type="button" className="ghost-btn" onClick={() => setSize(withWidth(size, Math.min(1080, picked.width), ratio, locked))}>
              {t('panel.image-resize.fit1080')}
            </button>
          </div>
          <ActionsRow hint={t('panel.image-resize.target', { w: size.width, h: size.height })}>
            <button type="button" className="primary-btn" onClick={() => void generate()}>
              <Scaling size={14} aria-hidden="true" />
              <span>{t('panel.image-resize.generate')}</span>
            </button>
            {resultUrl ? (
              <a className="ghost-btn image-download" href={resultUrl} download={resultName}>
                <Download size={14} aria-hidden="true" />
                <span>{t('panel.image-resize.download')}</span>
              </a>
            ) : null}
          </ActionsRow>
          <div className="image-compare">
            <figure>
              <figcaption>{t('panel.image-resize.original')}</figcaption>
              <img src={sourceUrl} alt={t('panel.image-resize.original')} />
            </figure>
            <figure>
              <figcaption>{t('panel.image-resize.after')}</figcaption>
              {resultUrl ? <img src={resultUrl} alt={t('panel.image-resize.after')} /> : null}
            </figure>
          </div>
        </>
      ) : (
        <Notice kind="quiet">{t('panel.image-resize.empty')}</Notice>
      )}
    </>
  );
}
