import { joinScreens, joinStarts } from '../tools/features';
import { joinPanels, lazyPanels } from '../tools/panels';
import { featureModules } from './modules';

/** Each tool's panel loader: the one a feature gives, else the pending notice. */
export const panelLoaders = joinPanels(featureModules);

/** Each tool's panel, loading its script when first opened. */
export const toolPanels = lazyPanels(panelLoaders);

/** The main window's screens that the features draw. */
export const featureScreens = joinScreens(featureModules);

/** What the features start with the main window. */
export const startWithMainWindow = joinStarts(featureModules);
