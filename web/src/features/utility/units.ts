export type UnitCategory = 'length' | 'weight' | 'temperature' | 'area' | 'volume' | 'speed';

export type UnitId =
  | 'mm' | 'cm' | 'dm' | 'm' | 'km' | 'in' | 'ft' | 'yd' | 'mi' | 'li'
  | 'mg' | 'g' | 'kg' | 't' | 'liang' | 'jin' | 'lb' | 'oz'
  | 'c' | 'f' | 'k'
  | 'mm2' | 'cm2' | 'm2' | 'km2' | 'mu' | 'ha' | 'ft2'
  | 'ml' | 'l' | 'm3' | 'gal' | 'qt'
  | 'mps' | 'kmh' | 'mph' | 'kn';

/** One unit; the factor converts one of it into the category's base unit. */
export interface UnitInfo {
  id: UnitId;
  factor: number;
}

export const unitCategories: readonly UnitCategory[] = ['length', 'weight', 'temperature', 'area', 'volume', 'speed'];

// The factors are the rounded figures users know (666.6666667 for a mu), not exact fractions.
export const unitsByCategory: Readonly<Record<UnitCategory, readonly UnitInfo[]>> = {
  length: [
    { id: 'mm', factor: 0.001 },
    { id: 'cm', factor: 0.01 },
    { id: 'dm', factor: 0.1 },
    { id: 'm', factor: 1 },
    { id: 'km', factor: 1000 },
    { id: 'in', factor: 0.0254 },
    { id: 'ft', factor: 0.3048 },
    { id: 'yd', factor: 0.9144 },
    { id: 'mi', factor: 1609.344 },
    { id: 'li', factor: 500 },
  ],
  weight: [
    { id: 'mg', factor: 0.000001 },
    { id: 'g', factor: 0.001 },
    { id: 'kg', factor: 1 },
    { id: 't', factor: 1000 },
    { id: 'liang', factor: 0.05 },
    { id: 'jin', factor: 0.5 },
    { id: 'lb', factor: 0.45359237 },
    { id: 'oz', factor: 0.028349523125 },
  ],
  // Converted through degrees Celsius; the factors are not used.
  temperature: [
    { id: 'c', factor: 1 },
    { id: 'f', factor: 1 },
    { id: 'k', factor: 1 },
  ],
  area: [
    { id: 'mm2', factor: 0.000001 },
    { id: 'cm2', factor: 0.0001 },
    { id: 'm2', factor: 1 },
    { id: 'km2', factor: 1000000 },
    { id: 'mu', factor: 666.6666667 },
    { id: 'ha', factor: 10000 },
    { id: 'ft2', factor: 0.09290304 },
  ],
  volume: [
    { id: 'ml', factor: 0.001 },
    { id: 'l', factor: 1 },
    { id: 'm3', factor: 1000 },
    { id: 'gal', factor: 3.785411784 },
    { id: 'qt', factor: 0.946352946 },
  ],
  speed: [
    { id: 'mps', factor: 1 },
    { id: 'kmh', factor: 0.2777777778 },
    { id: 'mph', factor: 0.44704 },
    { id: 'kn', factor: 0.5144444444 },
  ],
};

/** The source and target units a category starts with: its first and second (or first again). */
export function startUnits(category: UnitCategory): [UnitId, UnitId] {
  const units = unitsByCategory[category];
  return [units[0].id, (units[1] ?? units[0]).id];
}

function factorOf(category: UnitCategory, id: UnitId): number | undefined {
  return unitsByCategory[category].find((unit) => unit.id === id)?.factor;
}

function celsiusOf(value: number, from: UnitId): number {
  if (from === 'f') return ((value - 32) * 5) / 9;
  if (from === 'k') return value - 273.15;
  return value;
}

function fromCelsius(value: number, to: UnitId): number {
  if (to === 'f') return (value * 9) / 5 + 32;
  if (to === 'k') return value + 273.15;
  return value;
}

/**
 * The value text, read as the web platform reads numbers, in the target unit; null when the text
 * is blank or not a number, or a unit is not of the category.
 */
export function convertUnit(valueText: string, category: UnitCategory, from: UnitId, to: UnitId): number | null {
  if (valueText.trim() === '') return null;
  const value = Number(valueText);
  if (Number.isNaN(value)) return null;
  if (category === 'temperature') return fromCelsius(celsiusOf(value, from), to);
  const source = factorOf(category, from);
  const target = factorOf(category, to);
  if (source === undefined || target === undefined) return null;
  return (value * source) / target;
}

/**
 * Very small or very large magnitudes in exponential form with six decimals; anything else rounded
 * to 12 significant digits in plain decimals. Null for a result that is not finite.
 */
export function formatUnitResult(value: number | null): string | null {
  if (value === null || !Number.isFinite(value)) return null;
  const size = Math.abs(value);
  if (size !== 0 && (size < 0.0001 || size >= 1e12)) return value.toExponential(6);
  return String(Number(value.toPrecision(12)));
}
