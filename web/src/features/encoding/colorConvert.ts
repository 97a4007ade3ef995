export interface Rgb {
  r: number;
  g: number;
  b: number;
}

const hexForm = /^#?([0-9a-f]{3}|[0-9a-f]{6})$/i;
// Whatever follows the third number (an alpha, the closing parenthesis) is ignored.
const rgbForm = /^rgba?\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)/i;

/** Reads 3 or 6 hexadecimal digits (with or without "#") or rgb( / rgba( with three numbers, each capped at 255. */
export function parseColor(input: string): Rgb | null {
  const text = input.trim();
  const hex = hexForm.exec(text);
  if (hex) {
    const digits = hex[1].length === 3 ? Array.from(hex[1], (digit) => digit + digit).join('') : hex[1];
    return {
      r: parseInt(digits.slice(0, 2), 16),
      g: parseInt(digits.slice(2, 4), 16),
      b: parseInt(digits.slice(4, 6), 16),
    };
  }
  const rgb = rgbForm.exec(text);
  if (!rgb) return null;
  const channel = (digits: string) => Math.min(255, Number(digits));
  return { r: channel(rgb[1]), g: channel(rgb[2]), b: channel(rgb[3]) };
}

const hex2 = (n: number) => n.toString(16).toUpperCase().padStart(2, '0');

export function toHex({ r, g, b }: Rgb): string {
  return `#${hex2(r)}${hex2(g)}${hex2(b)}`;
}

export function toRgbText({ r, g, b }: Rgb): string {
  return `rgb(${r}, ${g}, ${b})`;
}

/** Hue in whole degrees (360 can occur), saturation and lightness in whole per cent. */
export function toHsl({ r, g, b }: Rgb): { h: number; s: number; l: number } {
  const [red, green, blue] = [r / 255, g / 255, b / 255];
  const max = Math.max(red, green, blue);
  const min = Math.min(red, green, blue);
  const l = (max + min) / 2;
  let h = 0;
  let s = 0;
  if (max !== min) {
    const d = max - min;
    s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
    if (max === red) h = (green - blue) / d + (green < blue ? 6 : 0);
    else if (max === green) h = (blue - red) / d + 2;
    else h = (red - green) / d + 4;
    h /= 6;
  }
  return { h: Math.round(h * 360), s: Math.round(s * 100), l: Math.round(l * 100) };
}

export function toHslText(rgb: Rgb): string {
  const { h, s, l } = toHsl(rgb);
  return `hsl(${h}, ${s}%, ${l}%)`;
}
