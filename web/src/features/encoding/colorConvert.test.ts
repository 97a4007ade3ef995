import { describe, expect, it } from 'vitest';
import { parseColor, toHex, toHslText, toRgbText } from './colorConvert';

describe('colour conversion', () => {
  it.each([
    ['#3F5D8A', '#3F5D8A', 'rgb(63, 93, 138)', 'hsl(216, 37%, 39%)'],
    ['  3f5d8a ', '#3F5D8A', 'rgb(63, 93, 138)', 'hsl(216, 37%, 39%)'],
    ['abc', '#AABBCC', 'rgb(170, 187, 204)', 'hsl(210, 25%, 73%)'],
    ['#aabbcc', '#AABBCC', 'rgb(170, 187, 204)', 'hsl(210, 25%, 73%)'],
    ['rgb(300, 0, 0)', '#FF0000', 'rgb(255, 0, 0)', 'hsl(0, 100%, 50%)'],
    ['RGBA( 0 ,128,  0 , 0.5)', '#008000', 'rgb(0, 128, 0)', 'hsl(120, 100%, 25%)'],
    ['rgb(0, 0, 255) and more', '#0000FF', 'rgb(0, 0, 255)', 'hsl(240, 100%, 50%)'],
    ['#808080', '#808080', 'rgb(128, 128, 128)', 'hsl(0, 0%, 50%)'],
    ['#FF0001', '#FF0001', 'rgb(255, 0, 1)', 'hsl(360, 100%, 50%)'],
    ['#FF00FF', '#FF00FF', 'rgb(255, 0, 255)', 'hsl(300, 100%, 50%)'],
    ['#fff', '#FFFFFF', 'rgb(255, 255, 255)', 'hsl(0, 0%, 100%)'],
  ])('%j', (input, hex, rgb, hsl) => {
    const color = parseColor(input);
    expect(color).not.toBeNull();
    if (!color) return;
    expect([toHex(color), toRgbText(color), toHslText(color)]).toEqual([hex, rgb, hsl]);
  });

  it.each(['', '#abcd', '#aabbccdd', '#ggg', 'rgb(1, 2)', 'rgb(-1, 2, 3)', 'hsl(0, 0%, 0%)', 'red'])('does not recognise %j', (input) => {
    expect(parseColor(input)).toBeNull();
  });
});
