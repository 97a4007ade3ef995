import { beforeEach, describe, expect, it } from 'vitest';
import { setLang, startLang } from '../../../host/lang';
import { RelayError } from '../../../services';
import { installFakeBridge } from '../../../testing/fakeBridge';
import { mapChatError } from './mapChatError';

beforeEach(() => {
  installFakeBridge().answer('set_lang', null);
  startLang();
});

describe('mapChatError', () => {
  it.each([
    { case: 'a missing device token', error: new RelayError(403, 'DEVICE_TOKEN_REQUIRED', '需要设备凭证'), zh: '需要设备凭证', en: '需要设备凭证' },
    { case: 'a device proof, even with 401', error: new RelayError(401, 'DEVICE_PROOF_REQUIRED', '这台设备需要重新验证'), zh: '这台设备需要重新验证', en: '这台设备需要重新验证' },
    { case: 'an expired session', error: new RelayError(401, 'UNAUTHORIZED', '登录已过期，请重新登录'), zh: '登录已失效，请重新登录', en: 'Your session expired — please sign in again' },
    { case: 'an unreachable service', error: new RelayError(0, 'NETWORK', '连不上服务器'), zh: '连不上服务器', en: '连不上服务器' },
    { case: 'any other refusal', error: new RelayError(429, 'QUOTA', '今天的额度用完了'), zh: '今天的额度用完了', en: '今天的额度用完了' },
    { case: 'a page error', error: new TypeError('messages is not iterable'), zh: '出错了：messages is not iterable', en: 'Something went wrong: messages is not iterable' },
    { case: 'a backend rejection', error: 'Command vorl_run not found', zh: '出错了：Command vorl_run not found', en: 'Something went wrong: Command vorl_run not found' },
  ])('words $case', ({ error, zh, en }) => {
    setLang('zh');
    expect(mapChatError(error)).toBe(zh);
    setLang('en');
    expect(mapChatError(error)).toBe(en);
  });
});
