// The backend channel that the native shell injects into every window before the page's code.

export type CommandArgs = Readonly<Record<string, unknown>>;

export interface BackendEvent<T = unknown> {
  event: string;
  payload: T;
}

export type EventHandler<T = unknown> = (event: BackendEvent<T>) => void;
export type Unlisten = () => void;

export interface TavrinBridge {
  invoke(name: string, args?: CommandArgs): Promise<unknown>;
  listen(name: string, handler: EventHandler): Promise<Unlisten>;
  emit(name: string, payload: unknown): Promise<void>;
}

declare global {
  interface Window {
    __TAVRIN__?: TavrinBridge;
  }
}

// Outside the program's windows (a plain browser) there is no channel; calls fail like a rejected command.
export const noBridgeText = 'backend bridge unavailable';

/** A failed command as the backend gives one: a promise rejected with the error text. */
export function failedCommand(text: string): Promise<never> {
  // eslint-disable-next-line @typescript-eslint/prefer-promise-reject-errors -- commands reject with texts, not Error objects
  return Promise.reject(text);
}

function currentBridge(): TavrinBridge | undefined {
  return typeof window === 'undefined' ? undefined : window.__TAVRIN__;
}

/** Calls a backend command; a failure rejects with the command's error text. */
export function invokeCommand<T = unknown>(name: string, args?: CommandArgs): Promise<T> {
  const bridge = currentBridge();
  if (!bridge) return failedCommand(noBridgeText);
  try {
    return bridge.invoke(name, args) as Promise<T>;
  } catch (error) {
    return Promise.reject(error);
  }
}

/** Subscribes to a backend event; resolves to the function that ends the subscription. */
export function listenEvent<T = unknown>(name: string, handler: EventHandler<T>): Promise<Unlisten> {
  const bridge = currentBridge();
  if (!bridge) return failedCommand(noBridgeText);
  try {
    return bridge.listen(name, handler as EventHandler);
  } catch (error) {
    return Promise.reject(error);
  }
}

/** Sends an event to every window's page. */
export function emitEvent(name: string, payload: unknown): Promise<void> {
  const bridge = currentBridge();
  if (!bridge) return failedCommand(noBridgeText);
  try {
    return bridge.emit(name, payload);
  } catch (error) {
    return Promise.reject(error);
  }
}

/** The message of a failure: an Error's message, else the value as text (commands reject with text). */
export function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}
