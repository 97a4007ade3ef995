import { useCallback, useEffect, useMemo, useRef, useState, type RefObject } from 'react';
import { saveExportBase64 } from '../../host/commands';
import { translate } from '../../i18n';
import { bytesToBase64 } from '../../kit/files';
import { encodeQr, type QrSymbol } from './encodeQr';
import { failureText, PanelFailure } from './panelFailure';
import { paintSymbol, symbolLayout } from './qrDrawing';
import type { EcLevel } from './qrTables';
import { QrEncodeError } from './qrTexts';

export interface QrMaker {
  content: string;
  setContent: (content: string) => void;
  level: EcLevel;
  setLevel: (level: EcLevel) => void;
  symbol: QrSymbol | null;
  /** The encode error notice: an encoding or a saving failure; empty when there is none. */
  error: string;
  savedPath: string;
  save: () => void;
  clear: () => void;
}

/** The symbol, or what encoding threw (null for nothing). */
type Made = { symbol: QrSymbol | null; failure: unknown };

function make(content: string, level: EcLevel): Made {
  if (content.trim() === '') return { symbol: null, failure: null };
  try {
    return { symbol: encodeQr(content, level), failure: null };
  } catch (error) {
    return { symbol: null, failure: error };
  }
}

/** The canvas as PNG bytes; fails with the export text when the canvas gives nothing. */
function pngBytes(canvas: HTMLCanvasElement): Promise<Uint8Array> {
  return new Promise((resolve, reject) => {
    const fail = () => reject(new PanelFailure(translate('panel.qrcode.err.export')));
    canvas.toBlob((blob) => {
      if (!blob) fail();
      else blob.arrayBuffer().then((buffer) => resolve(new Uint8Array(buffer)), fail);
    }, 'image/png');
  });
}

/**
 * The making side of the QR panel: encodes on every change of the content or the level, draws the
 * symbol on `canvas`, and saves the drawing into the exports folder.
 */
export function useQrMaker(canvas: RefObject<HTMLCanvasElement | null>): QrMaker {
  const [content, setContentState] = useState('');
  const [level, setLevelState] = useState<EcLevel>('M');
  const [savedPath, setSavedPath] = useState('');
  const [saveError, setSaveError] = useState('');
  // Counts changes of what is shown, so a save that answers after one does not claim the new code.
  const shown = useRef(0);

  const made = useMemo(() => make(content, level), [content, level]);
  const { symbol, failure } = made;
  // Worded at each render, so an encoder failure follows a change of language.
  let encodeError = '';
  if (failure !== null) encodeError = failureText(failure instanceof QrEncodeError ? new QrEncodeError(failure.key) : failure);

  useEffect(() => {
    const element = canvas.current;
    if (!symbol || !element) return;
    const { side } = symbolLayout(symbol.size);
    element.width = side;
    element.height = side;
    const context = element.getContext('2d');
    if (context) paintSymbol(context, symbol);
  }, [canvas, symbol]);

  // Any change of the content or the level: the saved file is no longer the code shown.
  const changed = useCallback(() => {
    shown.current += 1;
    setSavedPath('');
    setSaveError('');
  }, []);

  const setContent = useCallback(
    (next: string) => {
      changed();
      setContentState(next);
    },
    [changed],
  );

  const setLevel = useCallback(
    (next: EcLevel) => {
      changed();
      setLevelState(next);
    },
    [changed],
  );

  const clear = useCallback(() => {
    changed();
    setContentState('');
  }, [changed]);

  const save = useCallback(() => {
    const element = canvas.current;
    if (!element) return;
    const at = shown.current;
    setSaveError('');
    const run = async () => {
      const data = bytesToBase64(await pngBytes(element));
      return saveExportBase64({ name: `qrcode-${Date.now()}.png`, data });
    };
    run().then(
      (path) => {
        if (shown.current === at) setSavedPath(path);
      },
      (error: unknown) => {
        if (shown.current === at) setSaveError(failureText(error));
      },
    );
  }, [canvas]);

  return { content, setContent, level, setLevel, symbol, error: encodeError || saveError, savedPath, save, clear };
}
