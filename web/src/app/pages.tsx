import type { ComponentType } from 'react';
import { fetchFormats, runConversion, targetsFor } from '../features/convert/convertClient';
import { decodeQr } from '../features/qr/decodeQr';
import { MainPage } from '../frame/MainPage';
import type { PageId } from '../host/route';
import { BallStandIn } from '../windows/BallStandIn';
import { QuickStandIn } from '../windows/QuickStandIn';
import type { FileRingServices } from '../windows/ring/file/services';
import { RingPage } from '../windows/ring/RingPage';
import { featureScreens, startWithMainWindow, toolPanels } from './registry';

function MainWindowPage() {
  return <MainPage screens={featureScreens} panels={toolPanels} onStart={startWithMainWindow} />;
}

/** What the ring's file mode takes from the features (windows/ never imports one). */
const ringFileServices: FileRingServices = { decodeQr, fetchFormats, targetsFor, runConversion };

function RingWindowPage() {
  return <RingPage panels={toolPanels} fileServices={ringFileServices} />;
}

/** The page of each window. */
export const pages: Readonly<Record<PageId, ComponentType>> = {
  main: MainWindowPage,
  ball: BallStandIn,
  quick: QuickStandIn,
  ring: RingWindowPage,
};
