import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge, removeFakeBridge } from '../../../testing/fakeBridge';
import { FakeEngine, stubPictures } from '../../../testing/fakeEngine';
import { runTool } from './runTool';
import { forgetWindowList } from './windowList';

const windows = [
  { hwnd: 101, title: '无标题 - 记事本', process: 'gedit', minimized: false, frame: { x: 0, y: 0, w: 800, h: 600 } },
  { hwnd: '0x2A0', title: '招商银行 - 网银专业版', process: 'firefox', minimized: true, frame: { x: 10, y: 20, w: 1280, h: 720 } },
  { hwnd: 303, title: '记事本 - 我的钱包.txt', process: 'gedit', minimized: false, frame: { x: 5, y: 5, w: 640, h: 480 } },
  { hwnd: 404, title: 'Task Manager', process: 'gnome-system-monitor', minimized: false, frame: { x: 1, y: 1, w: 2, h: 2 } },
];

let engine: FakeEngine;
let clock: number;
const context = { workdir: '/data/vorl', stopped: () => false };
const verbs = () => engine.runs.map((run) => run.args[0]);

beforeEach(() => {
  engine = new FakeEngine(installFakeBridge()).on('info', windows);
  stubPictures();
  forgetWindowList();
  clock = 1_765_000_000_000;
  vi.spyOn(Date, 'now').mockImplementation(() => clock);
});

afterEach(() => {
  removeFakeBridge();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe('the sensitive-window rule', () => {
  it.each([
    { case: 'a window argument naming a payment service, before any engine call', window: ' 支付宝 ', blocked: '支付宝', verbs: [] },
    { case: 'a name matched without case', window: 'my paypal', blocked: 'my paypal', verbs: [] },
    { case: 'an id naming a bank window, after the list is read', window: '0x2a0', blocked: '招商银行 - 网银专业版', verbs: ['info'] },
    { case: 'a title fragment whose second match is a wallet', window: '记事本', blocked: '记事本 - 我的钱包.txt', verbs: ['info'] },
    { case: 'a fragment of the task manager', window: 'manager', blocked: 'Task Manager', verbs: ['info'] },
  ])('refuses $case', async ({ window, blocked, verbs: expected }) => {
    await expect(runTool('computer_scan', { window }, context)).rejects.toThrow(`WINDOW_BLOCKED：${blocked}`);
    expect(verbs()).toEqual(expected);
  });

  it.each([
    ['computer_act', { window: 303, action: 'focus' }],
    ['computer_act', { window: '303', action: 'scroll' }],
    ['computer_verify', { window: '303' }],
    ['computer_vision', { window: '303' }],
    ['computer_check', { window: '303', x: 1, y: 1 }],
    ['computer_look', { window: '303', mode: 'text', rect: '1,1,1,1' }],
    ['computer_run', { script: 'focus\n  WINDOW\t303  \nclick id=1' }],
    ['computer_run', { script: 'focus\rwindow 支付宝\nclick id=1' }],
  ])('guards %s %j, writing and running nothing', async (tool, args) => {
    await expect(runTool(tool, args, context)).rejects.toThrow(/^WINDOW_BLOCKED：/);
    expect(verbs().filter((verb) => verb !== 'info')).toEqual([]);
    expect(engine.files.size).toBe(0);
  });

  it('lets a harmless window through by id, and leaves the desktop-wide tools unguarded', async () => {
    await runTool('computer_scan', { window: '101' }, context);
    await runTool('computer_vision', {}, context);
    await runTool('computer_look', { window: '' }, context);
    expect(verbs()).toEqual(['info', 'scan', 'vision', 'cap']);
  });

  it('lists the sensitive windows all the same', async () => {
    const result = await runTool('computer_windows', { filter: ' GEDIT ' }, context);
    expect(result.text).toBe(
      '共 2 个窗口：\nhwnd=101 gedit 无标题 - 记事本 (800x600 @ 0,0)\nhwnd=303 gedit 记事本 - 我的钱包.txt (640x480 @ 5,5)',
    );
    expect((await runTool('computer_windows', {}, context)).text).toContain('hwnd=0x2A0 firefox [最小化] 招商银行 - 网银专业版 (1280x720 @ 10,20)');
  });

  it('passes a failed window list on', async () => {
    engine.on('info', new Error('找不到电脑控制引擎（vorl.exe）'));
    await expect(runTool('computer_verify', { window: 'w' }, context)).rejects.toBe('找不到电脑控制引擎（vorl.exe）');
  });
});

describe('the window list', () => {
  it('is asked once within two seconds of the request that filled it', async () => {
    // The engine takes 1.5 s to answer; freshness counts from when it was asked.
    engine.on('info', () => {
      clock += 1500;
      return windows;
    });
    await runTool('computer_windows', {}, context);
    clock += 499;
    await runTool('computer_scan', { window: '101' }, context);
    expect(verbs()).toEqual(['info', 'scan']);
    clock += 1;
    await runTool('computer_windows', {}, context);
    expect(verbs()).toEqual(['info', 'scan', 'info']);
  });

  it.each([
    { case: 'no filter and no windows', list: [], filter: '', text: '没有可见窗口' },
    { case: 'an answer that is no list', list: { ok: true }, filter: '', text: '没有可见窗口' },
    { case: 'a filter nothing matches', list: windows, filter: ' Chrome ', text: '没有标题或进程包含「chrome」的窗口' },
  ])('says so for $case', async ({ list, filter, text }) => {
    engine.on('info', list);
    expect((await runTool('computer_windows', { filter }, context)).text).toBe(text);
  });

  it('lists the first 60 windows and counts them all', async () => {
    engine.on('info', Array.from({ length: 61 }, (_, i) => ({ hwnd: i, title: `t${i}`, process: 'p' })));
    const lines = (await runTool('computer_windows', {}, context)).text.split('\n');
    expect(lines[0]).toBe('共 61 个窗口：');
    expect(lines).toHaveLength(61);
    expect(lines[60]).toBe('hwnd=59 p t59 (x @ ,)');
  });
});
