// What the ring's file mode needs from the features, handed in by app/ (windows/ never imports a
// feature): the QR code reader and the conversion service's client.

/** Pixel data as a canvas gives it: four bytes per pixel (red, green, blue, alpha), row-major. */
export interface RingPixels {
  width: number;
  height: number;
  data: Uint8ClampedArray;
}

export interface RingQrResult {
  text: string;
  version: number;
}

export interface ConversionFormats {
  /** Source extension (lower case, no dot) -> the target formats the service offers for it. */
  pairs: Record<string, string[]>;
}

export interface FileRingServices {
  /** The text of the one QR code in the pixels, or null; never throws. */
  decodeQr(pixels: RingPixels): RingQrResult | null;
  /** The service's formats answer; rejects when the service cannot be reached or refuses. A plain function, handed on as it is. */
  fetchFormats: () => Promise<ConversionFormats>;
  /** The targets offered for an extension that are safe as a file extension, in the service's order. */
  targetsFor(formats: ConversionFormats | null, ext: string): string[];
  /** Converts on the service and answers the result's bytes; `onStage` hears each step's text. */
  runConversion(file: File, target: string, onStage?: (text: string) => void): Promise<Uint8Array>;
}
