// What the QR benchmark runs: the pages' own encoder and reader, bundled as the pages bundle them.
export { encodeQr } from '../../web/src/features/qr/encodeQr';
export { decodeQr } from '../../web/src/features/qr/decodeQr';
