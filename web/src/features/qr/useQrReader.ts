import { useCallback, useEffect, useRef, useState } from 'react';
import { errorText } from '../../host/bridge';
import { translate } from '../../i18n';
import { fileExt, fileInfo, loadFile, pickFiles, type FileInfo } from '../../kit/files';
import { decodeQr, type QrReadResult } from './decodeQr';
import { imagePixels } from './imagePixels';
import { failureText, PanelFailure } from './panelFailure';
import { imageTypeOf } from './qrDrawing';

export interface QrReader {
  /** The file taken last, once its name and size are known. */
  file: FileInfo | null;
  decoding: boolean;
  result: QrReadResult | null;
  /** The decode error notice; empty when there is none. */
  error: string;
  read: (path: string) => void;
  pick: () => void;
}

interface ReaderState {
  file: FileInfo | null;
  decoding: boolean;
  result: QrReadResult | null;
  error: string;
}

const idle: ReaderState = { file: null, decoding: false, result: null, error: '' };

/**
 * The reading side of the QR panel: a file path (picked or dropped) is checked by its extension,
 * loaded through the backend, drawn at the reading size and decoded. Only the latest read shows
 * its outcome; a read that an earlier one overtakes, or that ends after the panel closed, is
 * dropped.
 */
export function useQrReader(): QrReader {
  const [state, setState] = useState<ReaderState>(idle);
  const latest = useRef(0);
  const mounted = useRef(false);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const read = useCallback((path: string) => {
    const id = ++latest.current;
    const current = () => mounted.current && latest.current === id;
    const update = (change: Partial<ReaderState>) => {
      if (current()) setState((before) => ({ ...before, ...change }));
    };
    update({ decoding: true, error: '', result: null });

    const run = async (): Promise<QrReadResult | null> => {
      const info = await fileInfo(path);
      update({ file: info });
      const type = imageTypeOf(fileExt(info.name));
      if (type === null) throw new PanelFailure(translate('panel.qrcode.err.mime'));
      const file = await loadFile(path, info.name, type);
      if (!current()) return null;
      const pixels = await imagePixels(file);
      if (!current()) return null;
      if (!pixels) throw new PanelFailure(translate('panel.qrcode.err.canvas'));
      const result = decodeQr(pixels);
      if (!result) throw new PanelFailure(translate('panel.qrcode.err.notFound'));
      return result;
    };
    run().then(
      (result) => update({ result, decoding: false }),
      (error: unknown) => update({ error: failureText(error), decoding: false }),
    );
  }, []);

  const pick = useCallback(() => {
    pickFiles().then(
      (paths) => {
        if (paths.length > 0) read(paths[0]);
      },
      (error: unknown) => {
        if (mounted.current) setState((before) => ({ ...before, error: translate('panel.qrcode.err.pick', { e: errorText(error) }) }));
      },
    );
  }, [read]);

  return { ...state, read, pick };
}
