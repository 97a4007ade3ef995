import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { dragDropEventName } from '../../host/dragDrop';
import { setLang, startLang } from '../../host/lang';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../testing/fakeBridge';
import { fakeFileCommands, missingFileText } from '../../testing/fakeFiles';
import { cleanup, render, settle } from '../../testing/render';
import { serveStandIn } from '../../testing/serviceStandIn';
import { convertedBytes } from '../../testing/standIn';
import { waitUntil } from '../../testing/waitUntil';
import { setPendingFile, takePendingFile } from '../../tools/handoff';
import { serverKey } from './convertClient';
import { useConversionJob, type ConversionJob, type ConversionRules } from './useConversionJob';

const standIn = serveStandIn();
let bridge: FakeBridge;
/** The files of the fake backend: path -> content. */
let files: Map<string, Uint8Array>;
let written: Map<string, Uint8Array>;

/** The job as the harness last rendered it. */
let job: ConversionJob;

function Harness({ rules }: { rules: ConversionRules }) {
  job = useConversionJob(rules);
  return null;
}

const plain: ConversionRules = {
  check: (file) => ({ keep: !file.name.endsWith('.bad'), notice: file.name.endsWith('.txt') ? '' : `about ${file.name}` }),
  failureText: (failure) => `failed: ${String(failure)}`,
  keepsFileOnFailedInfo: false,
  choiceClearsStage: false,
  takesHandoff: false,
};

async function shown(rules: ConversionRules = plain) {
  const rendered = render(<Harness rules={rules} />);
  await settle();
  await waitUntil(() => bridge.listenerCount(dragDropEventName) === 1, 'the drop listener');
  return rendered;
}

function drop(path: string): void {
  act(() => bridge.fire(dragDropEventName, { type: 'drag-drop', paths: [path], position: { x: 1, y: 1 } }));
}

/** Answers of `file_info` that the test releases itself, in any order. */
function holdFileInfo(): Map<string, () => void> {
  const held = new Map<string, () => void>();
  bridge.respond('file_info', ({ path }) => {
    const name = String(path).split('/').pop();
    return new Promise((resolve) => held.set(String(path), () => resolve({ name, size: 1 })));
  });
  return held;
}

beforeEach(() => {
  bridge = installFakeBridge().answer('set_lang', null);
  startLang();
  setLang('en');
  standIn.current.planJobs(['queued', 'working', 'done']);
  standIn.current.formats = { pairs: { txt: ['pdf'] }, max_upload_mb: 1 };
  ({ files, written } = fakeFileCommands(bridge));
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
  takePendingFile();
});

describe('useConversionJob', () => {
  it('converts the chosen file to the chosen target and saves it beside the source under a free name', async () => {
    files.set('/docs/a.txt', new TextEncoder().encode('words'));
    files.set('/docs/a.pdf', new Uint8Array(1));
    await shown({ ...plain, preparing: 'panel.convert.stage.prepare' });
    await waitUntil(() => job.formats !== null, 'the formats');
    expect(job.formats).toEqual(standIn.current.formats);

    drop('/docs/a.txt');
    await waitUntil(() => job.file !== null, 'the chosen file');
    expect(job.file).toEqual({ path: '/docs/a.txt', name: 'a.txt', size: 5 });
    act(() => job.setTarget('pdf'));

    const onSaved = vi.fn();
    let started: Promise<void> = Promise.resolve();
    act(() => {
      started = job.start(onSaved);
    });
    expect([job.busy, job.stage]).toEqual([true, 'Preparing…']);
    await waitUntil(() => job.stage === 'Queued…', 'the stage the client reports');
    await waitUntil(() => !job.busy, 'the end of the job');
    await act(() => started);
    expect(job.stage).toBe('');
    expect(job.saved).toBe('/docs/a (1).pdf');
    expect(job.error).toBe('');
    expect(onSaved).toHaveBeenCalledWith('/docs/a (1).pdf', job.file, 'pdf');
    expect(Array.from(written.get('/docs/a (1).pdf')!)).toEqual(Array.from(convertedBytes('pdf', files.get('/docs/a.txt')!)));
    expect(standIn.current.jobs.get(`job-${standIn.current.jobs.size}`)).toMatchObject({ name: 'a.txt', target: 'pdf' });
  });

  it.each([
    { fixed: undefined, after: '' },
    { fixed: 'mp4', after: 'mp4' },
  ])('forgets a chosen target on a new choice, but not the fixed target $fixed', async ({ fixed, after }) => {
    files.set('/a.txt', new Uint8Array(1));
    await shown({ ...plain, target: fixed });
    await waitUntil(() => job.formats !== null, 'the formats');
    drop('/a.txt');
    await waitUntil(() => job.file !== null, 'the file');
    act(() => job.setTarget('pdf'));
    expect(job.target).toBe(fixed ?? 'pdf');
    drop('/a.txt');
    expect(job.target).toBe(after);
    await settle();
  });

  it('uploads with the fixed target and content type', async () => {
    files.set('/g/a.gif', new Uint8Array(3));
    await shown({ ...plain, check: () => ({ keep: true, notice: '' }), target: 'mp4', contentType: 'image/gif' });
    drop('/g/a.gif');
    await waitUntil(() => job.file !== null, 'the chosen file');
    await act(() => job.start());
    await waitUntil(() => job.saved !== '', 'the saved result');
    expect(job.saved).toBe('/g/a.mp4');
    expect(standIn.current.jobs.get(`job-${standIn.current.jobs.size}`)).toMatchObject({ target: 'mp4', type: 'image/gif' });
  });

  it.each([
    { name: 'keep.txt', file: 'keep.txt', error: '' },
    { name: 'warned.png', file: 'warned.png', error: 'about warned.png' },
    { name: 'refused.bad', file: null, error: 'about refused.bad' },
  ])('checks $name against the formats: file $file, notice "$error"', async ({ name, file, error }) => {
    files.set(`/f/${name}`, new Uint8Array(2));
    const check = vi.fn(plain.check);
    await shown({ ...plain, check });
    await waitUntil(() => job.formats !== null, 'the formats');
    drop(`/f/${name}`);
    await waitUntil(() => check.mock.calls.length === 1, 'the check');
    expect(check).toHaveBeenCalledWith({ path: `/f/${name}`, name, size: 2 }, standIn.current.formats);
    expect(job.file?.name ?? null).toBe(file);
    expect(job.error).toBe(error);
  });

  it.each([
    { keepsFileOnFailedInfo: false, left: null },
    { keepsFileOnFailedInfo: true, left: 'a.txt' },
  ])('shows a failing file info; the earlier file is left: $left', async ({ keepsFileOnFailedInfo, left }) => {
    files.set('/a.txt', new Uint8Array(1));
    await shown({ ...plain, keepsFileOnFailedInfo });
    drop('/a.txt');
    await waitUntil(() => job.file !== null, 'the first file');
    drop('/gone.txt');
    await waitUntil(() => job.error !== '', 'the failure');
    expect(job.error).toBe(`failed: ${missingFileText}`);
    expect(job.file?.name ?? null).toBe(left);
  });

  it('shows a failed conversion, saves nothing and keeps the file for another try', async () => {
    standIn.current.planJobs([{ status: 'error', error: 'corrupt input' }]);
    files.set('/a.txt', new Uint8Array(1));
    await shown({ ...plain, target: 'pdf' });
    drop('/a.txt');
    await waitUntil(() => job.file !== null, 'the file');
    const onSaved = vi.fn();
    await act(() => job.start(onSaved));
    await waitUntil(() => !job.busy, 'the end of the job');
    expect(job.error).toBe('failed: Error: corrupt input');
    expect([job.saved, job.stage, job.file?.name]).toEqual(['', '', 'a.txt']);
    expect(onSaved).not.toHaveBeenCalled();
    expect(written.size).toBe(0);
  });

  it.each([
    { what: 'the failure', rules: { formatsFailure: (e: unknown) => `no formats: ${String(e)}` }, error: /^no formats: TypeError/ },
    { what: 'nothing', rules: {}, error: /^$/ },
  ])('says $what when the formats cannot be loaded', async ({ rules, error }) => {
    localStorage.setItem(serverKey, 'http://127.0.0.1:9');
    const spy = vi.spyOn(globalThis, 'fetch');
    try {
      await shown({ ...plain, ...rules });
      await waitUntil(() => spy.mock.settledResults[0]?.type === 'rejected', 'the failed load');
      await settle();
    } finally {
      spy.mockRestore();
    }
    expect(job.formats).toBeNull();
    expect(job.error).toMatch(error);
  });

  it.each([
    { what: 'the failure', rules: { pickFailure: (e: unknown) => `no dialog: ${String(e)}` }, error: 'no dialog: no portal' },
    { what: 'nothing', rules: {}, error: '' },
  ])('says $what when the file dialog fails', async ({ rules, error }) => {
    bridge.fail('pick_files', 'no portal');
    await shown({ ...plain, ...rules });
    act(() => job.pick());
    await settle();
    expect(bridge.callsOf('pick_files')).toHaveLength(1);
    expect(job.error).toBe(error);
  });

  it('chooses the first picked path', async () => {
    files.set('/p/one.txt', new Uint8Array(4));
    bridge.answer('pick_files', ['/p/one.txt', '/p/two.txt']);
    await shown();
    act(() => job.pick());
    await waitUntil(() => job.file !== null, 'the picked file');
    expect(job.file?.path).toBe('/p/one.txt');
  });

  it('lands only the later of two choices, whatever order their answers come in', async () => {
    await shown();
    const held = holdFileInfo();
    drop('/x/first.txt');
    drop('/x/second.txt');
    await waitUntil(() => held.size === 2, 'both file infos');
    act(() => held.get('/x/second.txt')!());
    await waitUntil(() => job.file !== null, 'the later choice');
    act(() => held.get('/x/first.txt')!());
    await settle();
    expect(job.file?.path).toBe('/x/second.txt');
  });

  it('forgets a choice in flight when cleared', async () => {
    await shown();
    const held = holdFileInfo();
    drop('/x/late.txt');
    await waitUntil(() => held.size === 1, 'the file info');
    act(() => job.clear());
    act(() => held.get('/x/late.txt')!());
    await settle();
    expect(bridge.callsOf('file_info')).toEqual([{ path: '/x/late.txt' }]);
    expect(job.file).toBeNull();
  });

  it('saves and reports a conversion that outlives the panel', async () => {
    files.set('/o/a.txt', new Uint8Array(1));
    const { unmount } = await shown({ ...plain, target: 'pdf' });
    drop('/o/a.txt');
    await waitUntil(() => job.file !== null, 'the file');
    const onSaved = vi.fn();
    let started: Promise<void> = Promise.resolve();
    act(() => {
      started = job.start(onSaved);
    });
    const last = job;
    unmount();
    await started;
    expect(onSaved).toHaveBeenCalledWith('/o/a.pdf', last.file, 'pdf');
    expect(written.has('/o/a.pdf')).toBe(true);
  });

  it.each([
    { takesHandoff: true, chosen: '/h/a.txt', left: '' },
    { takesHandoff: false, chosen: null, left: '/h/a.txt' },
  ])('takes a handed-off file: $takesHandoff', async ({ takesHandoff, chosen, left }) => {
    files.set('/h/a.txt', new Uint8Array(1));
    setPendingFile('/h/a.txt');
    await shown({ ...plain, takesHandoff });
    await waitUntil(() => job.formats !== null, 'the formats');
    if (chosen) await waitUntil(() => job.file !== null, 'the handed-off file');
    expect(job.file?.path ?? null).toBe(chosen);
    expect(bridge.callsOf('file_info')).toHaveLength(chosen ? 1 : 0);
    expect(takePendingFile()).toBe(left);
  });
});
