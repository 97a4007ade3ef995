import { ImageUp, ScanText } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { useLang } from '../../host/lang';
import { FilePick } from '../../kit/FilePick';
import { Notice, Segmented } from '../../kit/panelControls';
import { ActionsRow, CopyButton, TextField } from '../../kit/widgets';
import { saysNotInstalled } from './imageRules';
import { ocrFailureText, recognizeImage, type OcrResult } from './ocrImage';
import { ocrLanguages } from './ocrLanguages';
import { useObjectUrl } from './useObjectUrl';
import './image.css';

const auto = '';

export function OcrPanel() {
  const { t } = useLang();
  const [fileName, setFileName] = useState('');
  const [url, setBlob] = useObjectUrl();
  const [language, setLanguage] = useState(auto);
  const [missing, setMissing] = useState<ReadonlySet<string>>(new Set());
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const [result, setResult] = useState<OcrResult | null>(null);
  const mounted = useRef(true);
  // Counts picks, so an answer for an image that was replaced meanwhile is not shown as the new one's.
  const picks = useRef(0);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const pick = (file: File) => {
    picks.current += 1;
    setFileName(file.name);
    setBlob(file);
    setError('');
    setResult(null);
  };

  const recognize = async () => {
    if (!url) return;
    setBusy(true);
    setError('');
    setResult(null);
    const chosen = language === auto ? null : language;
    const pickAtStart = picks.current;
    try {
      const answer = await recognizeImage(url, chosen);
      if (mounted.current && picks.current === pickAtStart) setResult(answer);
    } catch (failure) {
      if (!mounted.current) return;
      const text = ocrFailureText(failure);
      if (picks.current === pickAtStart) setError(text);
      // A missing pack stays missing whichever image found it out.
      if (chosen !== null && saysNotInstalled(text)) setMissing((before) => new Set(before).add(chosen));
    } finally {
      if (mounted.current) setBusy(false);
    }
  };

  const options = [
    { value: auto, label: t('panel.ocr.language.auto') },
    ...ocrLanguages.map(({ tag, label }) => ({
      value: tag,
      label: missing.has(tag) ? `${t(label)}${t('panel.ocr.language.missing')}` : t(label),
    })),
  ];

  return (
    <>
      <FilePick label={t('panel.ocr.pick')} icon={<ImageUp size={14} aria-hidden="true" />} accept="image/*" onFiles={(files) => pick(files[0])} chosen={fileName} />
      {url ? (
        <div className="ocr-preview">
          <img src={url} alt={fileName} />
        </div>
      ) : null}
      <div className="field">
        <span className="field-label">{t('panel.ocr.language')}</span>
        <Segmented options={options} value={language} onChange={setLanguage} label={t('panel.ocr.language')} />
      </div>
      {error ? <Notice kind="error">{error}</Notice> : null}
      {busy ? <Notice kind="quiet">{t('panel.ocr.busy')}</Notice> : null}
      <ActionsRow hint={t('panel.ocr.hint')}>
        <button type="button" className="primary-btn" disabled={busy || !url} onClick={() => void recognize()}>
          <ScanText size={14} aria-hidden="true" />
          <span>{t('panel.ocr.recognize')}</span>
        </button>
        <CopyButton text={result?.text ?? ''} label={t('panel.ocr.copy')} disabled={busy} />
      </ActionsRow>
      <TextField
        label={
          result
            ? t('panel.ocr.result.detail', { n: result.lines.length, lang: result.language ?? t('panel.ocr.language.system') })
            : t('panel.ocr.result')
        }
        value={result?.text ?? ''}
        placeholder={t('panel.ocr.result.placeholder')}
        readOnly
        rows={8}
      />
      <Notice kind="quiet">
        {t('panel.ocr.notice')} {t('panel.ocr.notice.install')}
      </Notice>
    </>
  );
}
