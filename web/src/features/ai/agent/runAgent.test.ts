import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { RelayError, loadMe, type ChatMessage } from '../../../services';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../../testing/fakeBridge';
import { FakeEngine, jpegSize, stubPictures } from '../../../testing/fakeEngine';
import { serveStandIn } from '../../../testing/serviceStandIn';
import { textAnswer, toolCallsAnswer } from '../../../testing/standIn';
import { maxTokensFor, runAgent, stopAgent, type AgentRun, type StopFlag } from './runAgent';
import { agentSystemPrompt } from './systemPrompt';
import { forgetWindowList } from './windowList';

const standIn = serveStandIn();
const skipped = '这一步没有执行：用户已停止，或步数用尽。';
const user: ChatMessage = { role: 'user', content: '打开记事本' };
const system: ChatMessage = { role: 'system', content: agentSystemPrompt };

let bridge: FakeBridge;
let engine: FakeEngine;
let flag: StopFlag;
let reports: ChatMessage[][];
let steps: string[];

beforeEach(async () => {
  bridge = installFakeBridge();
  engine = new FakeEngine(bridge);
  stubPictures();
  forgetWindowList();
  flag = { current: false };
  reports = [];
  steps = [];
  await loadMe();
});

afterEach(() => {
  removeFakeBridge();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

function run(overrides: Partial<AgentRun> = {}): Promise<ChatMessage[]> {
  return runAgent({
    history: [user],
    computer: true,
    workdir: '/data/vorl',
    reasoningEffort: 'high',
    stopped: () => flag.current,
    onMessages: (messages) => reports.push(messages),
    onStep: (name) => steps.push(name),
    ...overrides,
  });
}

const hudActions = () => engine.huds.map((hud) => hud.action);
const toolMessages = (messages: ChatMessage[]) => messages.filter((message) => message.role === 'tool');
const calls = (count: number, name = 'computer_verify') => Array.from({ length: count }, () => [name, { window: 'w' }] as const);

describe('a run', () => {
  it('puts the system prompt first, sends the tools and the effort, and shows the status display', async () => {
    standIn.current.scriptChat(textAnswer('好了'));
    const final = await run();
    expect(final).toEqual([system, user, { role: 'assistant', content: '好了' }]);
    const [request] = standIn.current.chats;
    expect(request.messages).toEqual([system, user]);
    expect((request.tools as { function: { name: string } }[]).map((tool) => tool.function.name)).toEqual([
      'computer_windows',
      'computer_scan',
      'computer_act',
      'computer_verify',
      'computer_vision',
      'computer_check',
      'computer_look',
      'computer_run',
      'read_image',
    ]);
    expect([request.max_tokens, request.reasoning_effort]).toEqual([4096, 'high']);
    expect(engine.huds).toEqual([{ action: 'start' }, { action: 'stop' }]);
    expect(reports.at(-1)).toEqual(final);
  });

  it('tells the Linux computer apart in the prompt', () => {
    expect(agentSystemPrompt.startsWith('你是「岚舟工具箱」里的电脑助手，可以直接操作用户的 Linux 电脑。\n\n工作方式：\n1. ')).toBe(true);
  });

  it.each([
    ['low', 2048],
    ['high', 4096],
    ['max', 8192],
    ['medium', 2048],
  ])('gives effort %s %i tokens', (level, tokens) => {
    expect(maxTokensFor(level)).toBe(tokens);
  });

  it('keeps a system message already there and asks at the low level when none is given', async () => {
    const own: ChatMessage = { role: 'system', content: 'be brief' };
    const final = await run({ history: [own, user], reasoningEffort: undefined });
    expect(final.slice(0, 2)).toEqual([own, user]);
    expect(standIn.current.chats[0]).toMatchObject({ max_tokens: 2048, reasoning_effort: 'low' });
  });

  it('runs the calls in order, answers each, attaches the screenshots and goes on', async () => {
    engine.on('info', [{ hwnd: 1, title: '记事本', process: 'gedit' }]).on('cap', { ok: true, w: 2560, h: 1440, x: 0, y: 0 });
    standIn.current.scriptChat(
      toolCallsAnswer([['computer_windows', {}], ['computer_look', {}], ['computer_verify', '{"window":'], ['computer_verify', '']], '我先看看'),
      textAnswer('看完了'),
    );
    const final = await run();
    const results = toolMessages(final).map((message) => [message.name, message.content]);
    expect(results[0]).toEqual(['computer_windows', '共 1 个窗口：\nhwnd=1 gedit 记事本 (x @ ,)']);
    expect(results[1][1]).toBe(
      '截图 2560x1440，左上角在屏幕 (0,0)；图内像素 (px,py) 对应屏幕 (0+px, 0+py)\n\n（附带的图片就是 computer_look 的截图，已缩放到 1280 宽。坐标一律用工具返回的数字，不要目测像素。）',
    );
    expect(String(results[2][1])).toMatch(/^工具执行失败：\S/);
    // Empty arguments are no arguments: the tool answers for itself.
    expect(results[3]).toEqual(['computer_verify', '缺少 window 参数']);
    const shot = final[7];
    expect(shot).toMatchObject({ role: 'user', shot: true });
    const [label, picture] = shot.content as [{ text: string }, { image_url: { url: string } }];
    expect(label.text).toBe('「computer_look」的截图');
    expect(jpegSize(picture.image_url.url)).toBe('1280x720');
    expect(final.at(-1)).toEqual({ role: 'assistant', content: '看完了' });
    expect(steps).toEqual(['computer_windows', 'computer_look', 'computer_verify', 'computer_verify']);
    expect(engine.huds).toEqual([
      { action: 'start' },
      ...steps.map((name) => ({ action: 'say', text: name })),
      { action: 'stop' },
    ]);
    // The second request carries every result; the screenshot goes without its mark.
    const second = standIn.current.chats[1].messages;
    expect(second).toHaveLength(8);
    expect(second[7]).not.toHaveProperty('shot');
  });

  it('replaces the conversation by the shortened one the service sends', async () => {
    const summary: ChatMessage = { role: 'user', content: '（前情提要）' };
    standIn.current.scriptChat({ compressed: true, messages: [summary], message: { role: 'assistant', content: '继续' } });
    expect(await run({ history: [{ role: 'user', content: 'a' }, { role: 'assistant', content: 'b' }, user] })).toEqual([
      summary,
      { role: 'assistant', content: '继续' },
    ]);
  });
});

describe('the step limit', () => {
  it('runs 40 of 45 calls in one answer, skips the rest and stops with the limit message', async () => {
    standIn.current.scriptChat(toolCallsAnswer(calls(45)));
    const final = await run();
    const results = toolMessages(final);
    expect(results).toHaveLength(45);
    expect(results.slice(0, 40).every((message) => message.content === '{"ok":true}')).toBe(true);
    expect(results.slice(40).map((message) => message.content)).toEqual(Array(5).fill(skipped));
    expect(final.at(-1)).toEqual({ role: 'assistant', content: '已经连续操作 40 步，我先停在这里。你可以说「继续」，或者告诉我下一步该做什么。' });
    expect(standIn.current.chats).toHaveLength(1);
    expect(engine.runs.filter((r) => r.args[0] === 'verify')).toHaveLength(40);
  });

  it('counts across the answers of a run: 30, then 10 of 15', async () => {
    standIn.current.scriptChat(toolCallsAnswer(calls(30)), toolCallsAnswer(calls(15)), textAnswer('never asked'));
    const final = await run();
    const results = toolMessages(final).map((message) => message.content);
    expect(results.filter((content) => content === '{"ok":true}')).toHaveLength(40);
    expect(results.slice(-5)).toEqual(Array(5).fill(skipped));
    expect(final.at(-1)?.content).toMatch(/^已经连续操作 40 步/);
    expect(standIn.current.chats).toHaveLength(2);
  });
});

describe('stopping', () => {
  it('ends the engine of the running call, skips the rest and keeps the screenshots taken', async () => {
    engine.hold('verify');
    standIn.current.scriptChat(toolCallsAnswer([['computer_look', {}], ['computer_verify', { window: 'w' }], ['computer_act', { window: 'w', id: 1 }]]));
    const running = run();
    while (!engine.runs.some((r) => r.args[0] === 'verify')) await new Promise((resolve) => setTimeout(resolve, 1));
    await stopAgent(flag);
    const final = await running;
    expect(engine.aborts).toBe(1);
    expect(toolMessages(final).map((message) => message.content)).toEqual([
      expect.stringMatching(/^截图 /),
      '工具执行失败：The engine returned nothing',
      skipped,
    ]);
    expect(final.at(-2)).toMatchObject({ role: 'user', shot: true });
    expect(final.at(-1)).toEqual({ role: 'assistant', content: '已停止。' });
    expect(engine.runs.some((r) => r.args[0] === 'click')).toBe(false);
    expect(standIn.current.chats).toHaveLength(1);
    expect(hudActions().at(-1)).toBe('stop');
  });

  // The stop lands between two steps of one call, when no engine run is going for it to end.
  it.each([
    { case: 'a run script while its flow file is written', call: ['computer_run', { script: 'window 记事本\nclick id=1' }] as const, stopAt: 'the write', verb: 'run' },
    { case: 'a scroll while its flow file is written', call: ['computer_act', { window: 'w', action: 'scroll' }] as const, stopAt: 'the write', verb: 'run' },
    { case: 'typing once the window came forward', call: ['computer_act', { window: 'w', action: 'type', text: 'x' }] as const, stopAt: 'focus', verb: 'type' },
    { case: 'a key once the window came forward', call: ['computer_act', { window: 'w', action: 'key', combo: 'enter' }] as const, stopAt: 'focus', verb: 'key' },
    { case: 'a click once the windows were listed', call: ['computer_act', { window: 'w', id: 3 }] as const, stopAt: 'info', verb: 'click' },
  ])('drives the engine no further after a stop during $case', async ({ call, stopAt, verb }) => {
    if (stopAt === 'the write') {
      bridge.respond('write_file_base64', (args) => {
        void stopAgent(flag);
        return args.path;
      });
    } else {
      engine.on(stopAt, () => {
        void stopAgent(flag);
        return stopAt === 'info' ? [] : { ok: true };
      });
    }
    standIn.current.scriptChat(toolCallsAnswer([call, ['computer_act', { window: 'w', id: 1 }]]));
    const final = await run();
    expect(engine.runs.filter((r) => r.args[0] === verb || r.args[0] === 'click')).toEqual([]);
    expect(toolMessages(final).map((message) => message.content)).toEqual(['工具执行失败：已停止。', skipped]);
    expect(final.at(-1)).toEqual({ role: 'assistant', content: '已停止。' });
  });

  it('asks nothing when stopped before the first round', async () => {
    flag.current = true;
    const final = await run();
    expect(final).toEqual([system, user, { role: 'assistant', content: '已停止。' }]);
    expect(standIn.current.chats).toHaveLength(0);
    expect(hudActions()).toEqual(['start', 'stop']);
  });
});

describe('with computer control off', () => {
  it('sends no tools and runs no call the model asks for anyway, then ends', async () => {
    standIn.current.scriptChat(toolCallsAnswer([['computer_act', { window: 'w', action: 'type', text: 'x' }], ['read_image', { path: '/a.png' }]]), textAnswer('never asked'));
    const final = await run({ computer: false });
    expect(standIn.current.chats[0]).not.toHaveProperty('tools');
    expect(toolMessages(final).map((message) => message.content)).toEqual([skipped, skipped]);
    expect(final.at(-1)?.role).toBe('tool');
    expect(standIn.current.chats).toHaveLength(1);
    expect(engine.runs).toEqual([]);
    expect(steps).toEqual([]);
    expect(hudActions()).toEqual(['stop']);
  });
});

describe('a failed chat request', () => {
  it('is thrown on after the status display was told to stop', async () => {
    standIn.current.failNext('POST /v1/chat', 'html502');
    const first = run();
    await expect(first).rejects.toBeInstanceOf(RelayError);
    await expect(first).rejects.toMatchObject({ status: 502, code: 'HTTP_502' });
    expect(hudActions()).toEqual(['start', 'stop']);
  });

  it('keeps the conversation as last reported when a later round fails', async () => {
    standIn.current.scriptChat(toolCallsAnswer([['computer_verify', { window: 'w' }]]));
    const failing = run({
      onMessages: (messages) => {
        reports.push(messages);
        if (messages.at(-1)?.role === 'tool') standIn.current.failNext('POST /v1/chat', 'empty500');
      },
    });
    await expect(failing).rejects.toMatchObject({ status: 500 });
    expect(reports.at(-1)?.map((message) => message.role)).toEqual(['system', 'user', 'assistant', 'tool']);
    expect(hudActions()).toEqual(['start', 'say', 'stop']);
  });
});
