/** A failed call of the online service. `status` is the HTTP status, 0 when it could not be reached. */
export class RelayError extends Error {
  readonly status: number;
  readonly code: string;

  constructor(status: number, code: string, message: string) {
    super(message);
    this.name = 'RelayError';
    this.status = status;
    this.code = code;
  }
}

/** Whether a failure means the session is gone: a 401, or the service asking the device to prove itself. */
export function isAuthError(error: unknown): boolean {
  return error instanceof RelayError && (error.status === 401 || error.code === 'DEVICE_PROOF_REQUIRED');
}
