// The client of the online service: the session, the browser sign-in, appeals with the
// suspension notice, and the chat.
export { deviceId, deviceSession, fetchMe, loadMe, sendAppeal } from './account';
export type { DeviceAnswer } from './account';
export { appealMaxChars, appealMinChars, checkAppeal } from './appealLimits';
export type { AppealCheck } from './appealLimits';
export { announceAuthChange, onAuthChange } from './authChange';
export { BanNotice } from './BanNotice';
export type { BanNoticeProps } from './BanNotice';
export { openInBrowser } from './browser';
export { pairToolResults, sendChat, stepSkippedPrefix, toWireMessages } from './chat';
export type { ChatAnswer, ChatMessage, ChatRequest, ToolCall } from './chat';
export { base64Url, pkceChallenge, pkceVerifier, sha256 } from './pkce';
export { relayRequest, withToken } from './relay';
export type { RelayMethod } from './relay';
export { isAuthError, RelayError } from './relayError';
export { aiServiceBase, deviceLabel } from './serviceBase';
export { clearSession, registeredToken } from './session';
export type { MeAnswer } from './session';
export {
  cancelBrowserSignIn,
  exchangeSignIn,
  finishSignIn,
  pollSignIn,
  signOut,
  signOutRequest,
  startBrowserSignIn,
  startSignIn,
  wakeSignIn,
  watchAuthCallback,
} from './signIn';
export type { BrowserSignIn, PollAnswer, SignInStatus, StartAnswer } from './signIn';
export { serviceTexts } from './serviceTexts';
