import { loadConversionClient } from '../features/convert';
import { loadQrReader } from '../features/qr';
import type { FileRingServices } from '../windows/ring/file/services';

/** Loads what the ring's file mode uses of the features: the QR code reader and the conversion client. */
export async function loadFileServices(): Promise<FileRingServices> {
  const [decodeQr, { fetchFormats, runConversion, targetsFor }] = await Promise.all([loadQrReader(), loadConversionClient()]);
  return { decodeQr, fetchFormats, runConversion, targetsFor };
}
