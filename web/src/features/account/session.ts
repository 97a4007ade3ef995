// The sign-in session of the online service. The main window starts both at load; until the
// service client lands they do nothing.

/** Watches for sign-in callbacks; safe to call on every start of the page. */
export function watchAuthCallback(): void {}

/** Loads the account of this installation. */
export function loadMe(): Promise<null> {
  return Promise.resolve(null);
}
