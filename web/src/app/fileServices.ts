import { fetchFormats, runConversion, targetsFor } from '../features/convert';
import { decodeQr } from '../features/qr';
import type { FileRingServices } from '../windows/ring/file/services';

/** What the ring's file mode uses of the features: the QR code reader and the conversion client. */
export const fileServices: FileRingServices = { decodeQr, fetchFormats, runConversion, targetsFor };
