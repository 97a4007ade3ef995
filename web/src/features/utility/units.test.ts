import { describe, expect, it } from 'vitest';
import { convertUnit, formatUnitResult, startUnits, unitCategories, unitsByCategory, type UnitCategory, type UnitId } from './units';

const shown = (value: string, category: UnitCategory, from: UnitId, to: UnitId) => formatUnitResult(convertUnit(value, category, from, to));

describe('unit conversion with its formatting', () => {
  it.each<[string, UnitCategory, UnitId, UnitId, string | null]>([
    ['1', 'length', 'm', 'cm', '100'],
    ['1', 'length', 'mi', 'km', '1.609344'],
    ['3', 'length', 'li', 'km', '1.5'],
    ['1', 'length', 'in', 'cm', '2.54'],
    ['100', 'temperature', 'c', 'f', '212'],
    ['100', 'temperature', 'c', 'k', '373.15'],
    ['-40', 'temperature', 'f', 'c', '-40'],
    ['0', 'temperature', 'k', 'f', '-459.67'],
    ['1', 'area', 'km2', 'mu', '1499.99999993'],
    ['1', 'speed', 'kmh', 'mps', '0.2777777778'],
    ['1', 'speed', 'mps', 'kn', '1.94384449261'],
    ['1', 'weight', 'jin', 'liang', '10'],
    ['1', 'weight', 'lb', 'oz', '16'],
    ['1', 'volume', 'gal', 'qt', '4'],
    ['0.1', 'length', 'm', 'dm', '1'],
    ['0.00001', 'length', 'm', 'm', '1.000000e-5'],
    ['0.0001', 'length', 'm', 'm', '0.0001'],
    ['999999999999', 'length', 'm', 'm', '999999999999'],
    ['1', 'length', 'km', 'mm', '1000000'],
    ['1000000', 'length', 'km', 'mm', '1.000000e+12'],
    ['-1e-7', 'weight', 'kg', 'kg', '-1.000000e-7'],
    ['0', 'length', 'km', 'mm', '0'],
    ['  2.5e1 ', 'length', 'cm', 'm', '0.25'],
    ['0x10', 'length', 'm', 'm', '16'],
    ['0b11', 'length', 'm', 'm', '3'],
    ['', 'length', 'm', 'cm', null],
    ['   ', 'length', 'm', 'cm', null],
    ['1,5', 'length', 'm', 'cm', null],
    ['Infinity', 'length', 'm', 'cm', null],
    ['1e308', 'length', 'km', 'mm', null],
  ])('%j %s %s → %s is %j', (value, category, from, to, result) => {
    expect(shown(value, category, from, to)).toBe(result);
  });

  it('starts a category on its first two units', () => {
    expect(unitCategories.map(startUnits)).toEqual([
      ['mm', 'cm'],
      ['mg', 'g'],
      ['c', 'f'],
      ['mm2', 'cm2'],
      ['ml', 'l'],
      ['mps', 'kmh'],
    ]);
    expect(Object.values(unitsByCategory).flat()).toHaveLength(37);
  });
});
