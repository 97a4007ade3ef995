import { errorText } from '../../../host/bridge';
import { translate } from '../../../i18n';
import { RelayError } from '../../../services';

/** The text the chat shows for a failed request of the service or of the page itself. */
export function mapChatError(error: unknown): string {
  if (error instanceof RelayError) {
    if (error.code === 'DEVICE_TOKEN_REQUIRED' || error.code === 'DEVICE_PROOF_REQUIRED') return error.message;
    if (error.status === 401) return translate('shell.account.err.needLogin');
    return error.message;
  }
  return translate('shell.ai.err.generic', { reason: errorText(error) });
}
