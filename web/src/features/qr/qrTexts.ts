import { translate } from '../../i18n';
import type { SourceTable } from '../../i18n';

// Texts of the QR code tool: its panel and the encoder's failures.
export const qrTexts = {
  'panel.qrcode.content.label': ['要生成二维码的内容', 'Content to encode'],
  'panel.qrcode.content.placeholder': ['网址、一段文字、联系方式等', 'A URL, a line of text, contact info…'],
  'panel.qrcode.ecLevel': ['纠错等级（越高越耐遮挡，图案也越密）', 'Error correction level (higher = more damage tolerance, denser pattern)'],
  'panel.qrcode.matrix': ['版本 {version} · {size}×{size} 模块 · 掩码 {mask}', 'Version {version} · {size}×{size} modules · mask {mask}'],
  'panel.qrcode.saved': ['已保存到：{path}', 'Saved to: {path}'],
  'panel.qrcode.copyPath': ['复制路径', 'Copy path'],
  'panel.qrcode.hint': ['编码在本机完成，不联网；图片存到 tavrin-data/exports', 'Encoding runs locally, no network; images go to tavrin-data/exports'],
  'panel.qrcode.save': ['保存 PNG', 'Save PNG'],
  'panel.qrcode.clear': ['清空', 'Clear'],
  'panel.qrcode.decode.label': ['从图片识别', 'Read from an image'],
  'panel.qrcode.decode.pick': ['选择图片…', 'Choose image…'],
  'panel.qrcode.decode.drop': ['也可以把图片拖进这个窗口', 'You can also drop an image into this window'],
  'panel.qrcode.decode.file': ['{name}（{size}）', '{name} ({size})'],
  'panel.qrcode.decoding': ['正在识别…', 'Reading…'],
  'panel.qrcode.result': ['识别结果（版本 {version}，纠错 {ec}）', 'Decoded (version {version}, EC {ec})'],
  'panel.qrcode.copyText': ['复制内容', 'Copy text'],
  'panel.qrcode.err.export': ['导出图片失败', 'Failed to export the image'],
  'panel.qrcode.err.mime': ['只支持 png / jpg / webp / gif / bmp 图片', 'Only png / jpg / webp / gif / bmp images are supported'],
  'panel.qrcode.err.canvas': ['浏览器不支持 canvas', 'This browser does not support canvas'],
  'panel.qrcode.err.notFound': ['这张图里没找到二维码', 'No QR code found in this image'],
  'panel.qrcode.err.pick': ['选文件失败：{e}', 'Failed to pick a file: {e}'],
  'panel.qrcode.err.ecLevel': ['纠错等级只能是 L、M、Q、H 之一', 'The error correction level must be one of L, M, Q, H'],
  'panel.qrcode.err.tooLong': ['内容太长，超出二维码容量', 'The content is too long for a QR code'],
} as const satisfies SourceTable;

export type QrEncodeErrorKey = 'panel.qrcode.err.ecLevel' | 'panel.qrcode.err.tooLong';

/** An encoder failure; its message is the key's text in the UI language of the moment it failed. */
export class QrEncodeError extends Error {
  readonly key: QrEncodeErrorKey;

  constructor(key: QrEncodeErrorKey) {
    super(translate(key));
    this.name = 'QrEncodeError';
    this.key = key;
  }
}
