import { describe, expect, it } from 'vitest';
import { hslText, rgbText } from './colorNotation';

describe('the colour notations', () => {
  it.each([
    [{ r: 10, g: 127, b: 255 }, 'rgb(10, 127, 255)'],
    [{ r: 0, g: 0, b: 0 }, 'rgb(0, 0, 0)'],
    [{ r: 255, g: 255, b: 255 }, 'rgb(255, 255, 255)'],
  ])('rgbText %o is %s', (color, text) => {
    expect(rgbText(color)).toBe(text);
  });

  it.each([
    [255, 0, 0, 'hsl(0, 100%, 50%)'],
    [128, 128, 128, 'hsl(0, 0%, 50%)'],
    [0, 0, 0, 'hsl(0, 0%, 0%)'],
    [255, 255, 255, 'hsl(0, 0%, 100%)'],
    [0, 255, 0, 'hsl(120, 100%, 50%)'],
    [0, 0, 255, 'hsl(240, 100%, 50%)'],
    // Hue from the blue side of red: 358.8 rounds to 359, never a negative hue.
    [255, 0, 5, 'hsl(359, 100%, 50%)'],
    [10, 127, 255, 'hsl(211, 100%, 52%)'],
    // Lightness 0.5 exactly and saturation from the dark formula.
    [64, 128, 191, 'hsl(210, 50%, 50%)'],
    // Halves round up: hue 0.5 and saturation 12.5 %.
    [240, 2, 0, 'hsl(1, 100%, 47%)'],
    [135, 105, 105, 'hsl(0, 13%, 47%)'],
  ])('hslText(%i, %i, %i) is %s', (r, g, b, text) => {
    expect(hslText(r, g, b)).toBe(text);
  });
});
