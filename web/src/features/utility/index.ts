import type { FeatureModule } from '../../tools/features';
import { CalcPanel } from './CalcPanel';
import { DatePanel } from './DatePanel';
import { TimerPanel } from './TimerPanel';
import { UnitPanel } from './UnitPanel';
import { utilityTexts } from './utilityTexts';

/** The everyday utilities that work inside the page: units, dates, a timer and a calculator. */
export const utilityFeature: FeatureModule<typeof utilityTexts> = {
  name: 'utility',
  texts: utilityTexts,
  panels: { unit: UnitPanel, date: DatePanel, timer: TimerPanel, calc: CalcPanel },
};
