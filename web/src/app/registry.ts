import { joinScreens, joinStarts } from '../tools/features';
import { joinPanels } from '../tools/panels';
import { featureModules } from './modules';

/** Each tool's panel: the one a feature gives, else the pending notice. */
export const toolPanels = joinPanels(featureModules);

/** The main window's screens that the features draw. */
export const featureScreens = joinScreens(featureModules);

/** What the features start with the main window. */
export const startWithMainWindow = joinStarts(featureModules);
