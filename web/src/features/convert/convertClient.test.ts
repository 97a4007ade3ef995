import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setTranslationLang } from '../../i18n';
import { rememberMe, storedToken } from '../../services/session';
import { serveStandIn } from '../../testing/serviceStandIn';
import { convertedBytes, type JobAnswer } from '../../testing/standIn';
import {
  builtInConvertBase,
  convertBaseUrl,
  fetchFormats,
  loadRecentConversions,
  recentKey,
  recordConversion,
  responseErrorText,
  runConversion,
  serverKey,
  setConvertBaseUrl,
  targetsFor,
  type Formats,
} from './convertClient';

const standIn = serveStandIn();

beforeEach(() => {
  setTranslationLang('en');
  standIn.current.planJobs(['queued', 'working', 'done']);
  standIn.current.refuseUnknownTokens = true;
});

afterEach(() => {
  vi.useRealTimers();
});

function signIn(token: string): void {
  localStorage.setItem('tavrin-ai-token', token);
  rememberMe({ registered: true });
}

/** Runs a conversion under fake timers, moving the clock only while the client waits for its timer. */
async function converted(target = 'pdf', name = 'notes.txt', text = 'hello') {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
  const stages: string[] = [];
  const file = new File([text], name, { type: 'text/plain' });
  let settled = false;
  const run = runConversion(file, target, (stage) => stages.push(stage)).finally(() => {
    settled = true;
  });
  run.catch(() => undefined);
  while (!settled) {
    if (vi.getTimerCount() > 0) await vi.advanceTimersToNextTimerAsync();
    else await new Promise((resolve) => setImmediate(resolve));
  }
  return { run, stages };
}

function lastJob() {
  return Array.from(standIn.current.jobs.values()).pop();
}

describe('the conversion service address', () => {
  it('is the origin of the online service unless one is stored', () => {
    expect(builtInConvertBase()).toBe(standIn.current.origin);
    expect(convertBaseUrl()).toBe(standIn.current.origin);
  });

  it.each([
    { typed: 'https://convert.example.com', stored: 'https://convert.example.com' },
    { typed: '  https://convert.example.com/api///  ', stored: 'https://convert.example.com/api' },
    { typed: '   ', stored: '' },
    { typed: '', stored: '' },
  ])('stores "$typed" as "$stored"', ({ typed, stored }) => {
    setConvertBaseUrl(typed);
    expect(localStorage.getItem(serverKey)).toBe(stored);
    expect(convertBaseUrl()).toBe(stored || standIn.current.origin);
  });

  it('drops trailing slashes of a value stored by another window', () => {
    localStorage.setItem(serverKey, 'http://10.0.0.2:8080//');
    expect(convertBaseUrl()).toBe('http://10.0.0.2:8080');
  });
});

describe('responseErrorText', () => {
  it.each([
    { body: '{"detail":"文件太大"}', status: 413, text: '文件太大' },
    { body: '{"detail":{"loc":["file"]}}', status: 422, text: 'Request failed (422)' },
    { body: '<html>Bad gateway</html>', status: 502, text: 'Request failed (502)' },
    { body: '', status: 500, text: 'Request failed (500)' },
    { body: 'null', status: 404, text: 'Request failed (404)' },
  ])('words a $status answer as "$text"', async ({ body, status, text }) => {
    expect(await responseErrorText(new Response(body, { status }))).toBe(text);
  });
});

describe('fetchFormats', () => {
  it('answers the service formats and words a failed answer', async () => {
    expect(await fetchFormats()).toEqual(standIn.current.formats);
    standIn.current.failNext('GET /formats', 'html502');
    await expect(fetchFormats()).rejects.toThrow('Request failed (502)');
  });

  it('fails as the network layer does when nothing answers', async () => {
    setConvertBaseUrl('http://127.0.0.1:9');
    await expect(fetchFormats()).rejects.toBeInstanceOf(TypeError);
  });
});

describe('targetsFor', () => {
  const formats = (targets: unknown): Formats => ({ pairs: { txt: targets } as Record<string, string[]>, max_upload_mb: 10 });

  it.each([
    { targets: ['pdf', 'DOCX', 'mp3', 'h264'], offered: ['pdf', 'DOCX', 'mp3', 'h264'] },
    { targets: ['a'.repeat(16), 'b'.repeat(17)], offered: ['a'.repeat(16)] },
    { targets: ['../../.bashrc', 'tar.gz', 'pdf ', '', 'jpg/x', 'ｐｄｆ', 'é'], offered: [] },
    { targets: [7, null, 'png'], offered: ['png'] },
    { targets: 'pdf', offered: [] },
  ])('offers $offered of $targets', ({ targets, offered }) => {
    expect(targetsFor(formats(targets), 'txt')).toEqual(offered);
  });

  it('offers nothing for an extension the service does not list', () => {
    expect(targetsFor(formats(['pdf']), 'png')).toEqual([]);
    expect(targetsFor(formats(['pdf']), 'constructor')).toEqual([]);
    expect(targetsFor(formats(['pdf']), '')).toEqual([]);
    expect(targetsFor(null, 'txt')).toEqual([]);
  });
});

describe('runConversion', () => {
  it('uploads the file, follows the job and answers the result', async () => {
    standIn.current.planJobs(['queued', 'working', 'queued', 'working', 'done']);
    const { run, stages } = await converted('pdf', '报告 "final".txt', 'hello');
    expect(Buffer.from(await run)).toEqual(convertedBytes('pdf', Buffer.from('hello')));
    expect(stages).toEqual(['Uploading…', 'Queued…', 'Converting…', 'Queued…', 'Converting…', 'Downloading result…']);
    const job = lastJob()!;
    expect(job).toMatchObject({ name: '报告 %22final%22.txt', type: 'text/plain', target: 'pdf', authorization: null });
    expect(standIn.current.routes().filter((route) => route.startsWith('GET /jobs/'))).toHaveLength(6);
  });

  it('sends a signed-in user token to the built-in service', async () => {
    standIn.current.refuseUnknownTokens = false;
    signIn('usr_known');
    const { run } = await converted();
    await run;
    expect(lastJob()!.authorization).toBe('Bearer usr_known');
    expect(storedToken()).toBe('usr_known');
  });

  it.each([
    { base: () => `${standIn.current.origin}/`, sent: true },
    { base: () => `http://localhost:${standIn.current.port}`, sent: false },
  ])('sends the token to a typed address only on the same origin ($sent)', async ({ base, sent }) => {
    standIn.current.refuseUnknownTokens = false;
    signIn('usr_known');
    setConvertBaseUrl(base());
    const { run } = await converted();
    await run;
    expect(lastJob()!.authorization).toBe(sent ? 'Bearer usr_known' : null);
    expect(standIn.current.requests.filter((request) => request.method !== 'POST').every((r) => r.authorization === null)).toBe(true);
  });

  it('forgets a refused session and uploads once more without it', async () => {
    signIn('usr_stale');
    const { run } = await converted();
    expect(Buffer.from(await run)).toEqual(convertedBytes('pdf', Buffer.from('hello')));
    expect(standIn.current.requestsOf('POST /jobs').map((request) => request.authorization)).toEqual(['Bearer usr_stale', null]);
    expect(storedToken()).toBeNull();
  });

  it('retries a refused upload exactly once', async () => {
    signIn('usr_stale');
    standIn.current.failNext('POST /jobs', 'unauthorized', 2);
    const { run } = await converted();
    await expect(run).rejects.toThrow('请先登录');
    expect(standIn.current.requestsOf('POST /jobs')).toHaveLength(2);
  });

  it('never retries a 401 when no token was sent', async () => {
    signIn('usr_known');
    setConvertBaseUrl(`http://localhost:${standIn.current.port}`);
    standIn.current.failNext('POST /jobs', 'unauthorized');
    const { run } = await converted();
    await expect(run).rejects.toThrow('请先登录');
    expect(standIn.current.requestsOf('POST /jobs').map((request) => request.authorization)).toEqual([null]);
    expect(storedToken()).toBe('usr_known');
  });

  it.each<{ plan: JobAnswer[]; message: string }>([
    { plan: ['queued', { status: 'error', error: '不支持加密的 PDF' }], message: '不支持加密的 PDF' },
    { plan: [{ status: 'error', error: '' }], message: 'Conversion failed' },
    { plan: [{ status: 'error' }], message: 'Conversion failed' },
    { plan: ['working', { raw: '<html>upstream timed out</html>' }], message: 'Request failed (200)' },
    { plan: [{ raw: '' }], message: 'Request failed (200)' },
  ])('fails with "$message" when the job answers $plan', async ({ plan, message }) => {
    standIn.current.planJobs(plan);
    const { run } = await converted();
    await expect(run).rejects.toThrow(message);
  });

  it('fails with the status of a failed result download', async () => {
    standIn.current.planJobs(['done']);
    standIn.current.failNext(`GET /jobs/job-${standIn.current.jobs.size + 1}/file`, 'html502');
    const { run } = await converted();
    await expect(run).rejects.toThrow('Request failed (502)');
  });

  it('gives up when the job is not done within 240 seconds', async () => {
    standIn.current.planJobs(['queued']);
    const { run, stages } = await converted();
    await expect(run).rejects.toThrow('Conversion timed out, please try again later');
    // A status request every 700 ms while the clock is before the deadline: 0, 700, ... 239,400 ms.
    const polls = standIn.current.routes().filter((route) => route.startsWith('GET /jobs/'));
    expect(polls).toHaveLength(343);
    expect(new Set(stages)).toEqual(new Set(['Uploading…', 'Queued…']));
  });
});

describe('the recent conversions', () => {
  it('keeps the newest eight, newest first', () => {
    for (let n = 1; n <= 9; n += 1) recordConversion({ name: `f${n}.txt`, target: 'pdf', out: `/d/f${n}.pdf`, ts: n });
    const names = loadRecentConversions().map((entry) => entry.name);
    expect(names).toEqual(['f9.txt', 'f8.txt', 'f7.txt', 'f6.txt', 'f5.txt', 'f4.txt', 'f3.txt', 'f2.txt']);
  });

  it.each([{ stored: 'not json' }, { stored: '{"name":"x"}' }, { stored: '"text"' }, { stored: 'null' }])(
    'reads $stored as an empty list',
    ({ stored }) => {
      localStorage.setItem(recentKey, stored);
      expect(loadRecentConversions()).toEqual([]);
      recordConversion({ name: 'a.png', target: 'jpg', out: '/a.jpg', ts: 1 });
      expect(loadRecentConversions()).toHaveLength(1);
    },
  );
});
