// Every screen that shows the account reloads it when the session changes in this page.
const authChangeEvent = 'tavrin-auth-change';

/** Tells this page's screens that the user signed in or out. */
export function announceAuthChange(): void {
  window.dispatchEvent(new Event(authChangeEvent));
}

/** Calls `listener` on every sign-in and sign-out of this page; answers the unsubscribe function. */
export function onAuthChange(listener: () => void): () => void {
  window.addEventListener(authChangeEvent, listener);
  return () => window.removeEventListener(authChangeEvent, listener);
}
