import type { TextKey } from '../../i18n';

/** The recognition languages the OCR panel offers after the automatic choice, in display order. */
export const ocrLanguages: readonly { tag: string; label: TextKey }[] = [
  { tag: 'zh-Hans-CN', label: 'panel.ocr.lang.zh-hans-cn' },
  { tag: 'zh-Hant-TW', label: 'panel.ocr.lang.zh-hant-tw' },
  { tag: 'en-US', label: 'panel.ocr.lang.en-us' },
  { tag: 'ja-JP', label: 'panel.ocr.lang.ja-jp' },
  { tag: 'ko-KR', label: 'panel.ocr.lang.ko-kr' },
  { tag: 'fr-FR', label: 'panel.ocr.lang.fr-fr' },
  { tag: 'de-DE', label: 'panel.ocr.lang.de-de' },
  { tag: 'es-ES', label: 'panel.ocr.lang.es-es' },
  { tag: 'it-IT', label: 'panel.ocr.lang.it-it' },
  { tag: 'pt-BR', label: 'panel.ocr.lang.pt-br' },
  { tag: 'ru-RU', label: 'panel.ocr.lang.ru-ru' },
];
