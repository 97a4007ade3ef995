import { useCallback, useEffect, useState } from 'react';
import { errorText } from '../host/bridge';
import { windowClose, windowInternalToggleMaximize, windowIsMaximized, windowMinimize, windowStartResizeDragging, windowToggleMaximize } from '../host/commands';
import { useBackendEvent } from '../host/useBackendEvent';
import { translate } from '../i18n';

export type WindowButton = 'minimize' | 'maximize' | 'close';

export type ResizeDirection = 'North' | 'South' | 'East' | 'West' | 'NorthEast' | 'NorthWest' | 'SouthEast' | 'SouthWest';

const operations: Readonly<Record<WindowButton, () => Promise<null>>> = {
  minimize: windowMinimize,
  maximize: windowToggleMaximize,
  close: windowClose,
};

/** The page reaches its own window only through the shell's channel. */
function hasWindowHandle(): boolean {
  return window.__TAVRIN__ !== undefined;
}

/**
 * Runs a window button's operation; resolves to the error toast text when it failed, else null.
 * Closing only hides the main window: the backend shows the ball in its place.
 */
export async function runWindowButton(button: WindowButton): Promise<string | null> {
  const action = translate(`shell.win.${button}`);
  if (button !== 'maximize' && !hasWindowHandle()) {
    console.error('[window]', action, 'no window handle');
    return translate('shell.win.failed', { action, reason: translate('shell.win.noWindow') });
  }
  try {
    await operations[button]();
    return null;
  } catch (error) {
    console.error('[window]', action, error);
    return translate('shell.win.failed', { action, reason: errorText(error) });
  }
}

/** A double click on the title bar; failures only reach the console. */
export function toggleMaximizeQuietly(): Promise<void> {
  return windowInternalToggleMaximize().then(
    () => undefined,
    (error: unknown) => console.error('[window]', 'toggle maximize', error),
  );
}

export function startResize(direction: ResizeDirection): void {
  windowStartResizeDragging({ direction }).catch(() => undefined);
}

interface ResizedPayload {
  maximized?: unknown;
}

/** Whether the window is maximized: read at start, after every resize and on request. */
export function useMaximized(): { maximized: boolean; refresh: () => void } {
  const [maximized, setMaximized] = useState(false);
  const refresh = useCallback(() => {
    windowIsMaximized().then(
      (value) => setMaximized(value === true),
      () => undefined,
    );
  }, []);
  useEffect(refresh, [refresh]);
  useBackendEvent<ResizedPayload | null>('window://resized', (payload) => {
    if (payload && typeof payload.maximized === 'boolean') setMaximized(payload.maximized);
    else refresh();
  });
  return { maximized, refresh };
}
