import type { FeatureModule } from '../../tools/features';
import { utilityTexts } from './utilityTexts';

/** The everyday utilities that work inside the page: units, dates, a timer and a calculator. */
export const utilityFeature: FeatureModule<typeof utilityTexts> = {
  name: 'utility',
  texts: utilityTexts,
  panels: {
    unit: () => import('./UnitPanel').then((m) => m.UnitPanel),
    date: () => import('./DatePanel').then((m) => m.DatePanel),
    timer: () => import('./TimerPanel').then((m) => m.TimerPanel),
    calc: () => import('./CalcPanel').then((m) => m.CalcPanel),
  },
};
