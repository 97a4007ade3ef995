import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { TavrinBridge } from './bridge';

// The script the shell injects into every page before the page's own code, run here against
// stand-ins for what it finds in the engine: Qt's channel library talking JSON text over Qt's
// transport to the "program", a request object for large answers read by token, a task queue
// the test runs, and the page's window.

const pageScript = readFileSync(resolve(__dirname, '../../../src/shell/page_bridge.js'), 'utf8');

type Slot = (...args: unknown[]) => void;

interface Call {
  id: number;
  name: string;
  args?: unknown;
  /** The token of arguments uploaded aside from the channel. */
  uploaded?: string;
}

interface Transport {
  send(text: string): void;
  onmessage: ((message: { data: string }) => void) | null;
}

/**
 * Qt's side of the channel: it reads the page's messages as Qt's JSON reader does (a U+FEFF
 * that begins a string is taken for a byte-order mark and dropped) and sends the program's
 * signals as messages to the page.
 */
class Program {
  readonly calls: Call[] = [];
  /** How often the page said it had painted. */
  paints = 0;
  readonly transport: Transport = { send: (text) => this.read(text), onmessage: null };
  private opened = false;
  private whenOpen: (() => void) | null = null;

  constructor(
    open: boolean,
    readonly uploadUrl = '',
  ) {
    this.opened = open;
  }

  /** The channel's first answer: from here on the page's channel is ready. */
  open(): void {
    this.opened = true;
    this.whenOpen?.();
  }

  onOpen(ready: () => void): void {
    if (this.opened) ready();
    else this.whenOpen = ready;
  }

  idOf(name: string): number {
    const call = this.calls.find((c) => c.name === name);
    if (!call) throw new Error(`no call of ${name}`);
    return call.id;
  }

  reply(id: number, ok: boolean, payload: string): void {
    this.signal('reply', [id, ok, payload]);
  }

  replyByToken(id: number, token: string): void {
    this.signal('replyByToken', [id, token]);
  }

  event(name: string, payload: string): void {
    this.signal('event', [name, payload]);
  }

  private signal(name: string, args: unknown[]): void {
    this.transport.onmessage?.({ data: JSON.stringify({ type: 1, object: 'tavrin', signal: name, args }) });
  }

  private read(text: string): void {
    // Outside a string a quote only follows one of these, so this finds each string's start.
    const message = JSON.parse(text.replace(/([[{,:])"\uFEFF/g, '$1"')) as { method: string; args: [number, string, unknown] };
    const [id, name, args] = message.args;
    if (message.method === 'invoke') this.calls.push({ id, name, args });
    else if (message.method === 'invokeUploaded') this.calls.push({ id, name, uploaded: String(args) });
    else if (message.method === 'painted') this.paints += 1;
    else throw new Error(`unexpected message ${text}`);
  }
}

/** Qt's qwebchannel.js as far as the script uses it: messages as JSON text over the transport. */
function channelLibrary(program: Program) {
  return class QWebChannel {
    constructor(transport: Transport, ready: (channel: { objects: { tavrin: object } }) => void) {
      const slots = new Map<string, Slot[]>();
      transport.onmessage = (message) => {
        const { signal, args } = JSON.parse(message.data) as { signal: string; args: unknown[] };
        for (const slot of slots.get(signal) ?? []) slot(...args);
      };
      const signal = (name: string) => ({ connect: (slot: Slot) => slots.set(name, [...(slots.get(name) ?? []), slot]) });
      let execId = 0;
      const tavrin = {
        invoke: (...args: unknown[]) =>
          transport.send(JSON.stringify({ type: 6, object: 'tavrin', method: 'invoke', args, id: execId++ })),
        invokeUploaded: (...args: unknown[]) =>
          transport.send(JSON.stringify({ type: 6, object: 'tavrin', method: 'invokeUploaded', args, id: execId++ })),
        painted: () => transport.send(JSON.stringify({ type: 6, object: 'tavrin', method: 'painted', args: [], id: execId++ })),
        uploadUrl: program.uploadUrl,
        reply: signal('reply'),
        replyByToken: signal('replyByToken'),
        event: signal('event'),
      };
      program.onOpen(() => ready({ objects: { tavrin } }));
    }
  };
}

type Ending = 'load' | 'error' | 'abort';

/** One read of an answer by its token, or one upload of arguments, finished by the test. */
class AnswerRequest {
  static made: AnswerRequest[] = [];
  method = '';
  url = '';
  body: unknown = null;
  status = 0;
  responseText = '';
  onload: Slot | null = null;
  onerror: Slot | null = null;
  onabort: Slot | null = null;
  onloadend: Slot | null = null;
  constructor() {
    AnswerRequest.made.push(this);
  }
  open(method: string, url: string): void {
    this.method = method;
    this.url = url;
  }
  setRequestHeader(): void {}
  send(body?: unknown): void {
    this.body = body ?? null;
  }
  /** Ends the read as the engine does: the ending's own event, then loadend. */
  finish(ending: Ending, status = 0, text = ''): void {
    this.status = status;
    this.responseText = text;
    for (const handler of [{ load: this.onload, error: this.onerror, abort: this.onabort }[ending], this.onloadend]) {
      handler?.call(this);
    }
  }
}

/** The engine's performance observer, for paint entries the test reports. */
class PaintObserver {
  static made: PaintObserver[] = [];
  observed: object | null = null;
  constructor(private readonly callback: (list: { getEntriesByName(name: string): object[] }) => void) {
    PaintObserver.made.push(this);
  }
  observe(options: object): void {
    this.observed = options;
  }
  disconnect(): void {
    this.observed = null;
  }
  /** Entries of these names reach the observer, if it still observes. */
  report(...names: string[]): void {
    if (this.observed) this.callback({ getEntriesByName: (name) => names.filter((n) => n === name).map((n) => ({ name: n })) });
  }
}

/** Posted messages as tasks the test runs one by one, like the engine's task queue. */
const tasks: (() => void)[] = [];
class TaskChannel {
  readonly port1: { onmessage: (() => void) | null } = { onmessage: null };
  readonly port2 = { postMessage: () => tasks.push(() => this.port1.onmessage?.()) };
}

/** Lets the microtasks queued so far run (a macrotask comes only after all of them). */
const microtasks = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

/** Runs the posted tasks one at a time, each followed by the microtasks it queued. */
async function runTasks(): Promise<void> {
  await microtasks();
  for (let n = 0; tasks.length > 0; n += 1) {
    if (n > 10000) throw new Error('the tasks never end');
    tasks.shift()?.();
    await microtasks();
  }
}

type Listener = (event: object) => void;

/** Listeners by event type, as a window or the navigation object keeps them. */
class Listeners {
  private readonly byType = new Map<string, Listener[]>();
  addEventListener(type: string, listener: Listener): void {
    this.byType.set(type, [...(this.byType.get(type) ?? []), listener]);
  }
  dispatch(type: string, event: object): void {
    for (const listener of this.byType.get(type) ?? []) listener(event);
  }
}

/** The page's window as the script sees it. */
class PageWindow extends Listeners {
  readonly top = this;
  readonly navigation = new Listeners();
  __TAVRIN__?: TavrinBridge;
}

interface Loaded {
  page: TavrinBridge;
  program: Program;
  win: PageWindow;
}

/**
 * Runs the script in a fresh window; `open: false` keeps the channel from being ready, an
 * `uploadUrl` lets it upload large arguments there.
 */
function load({ open = true, uploadUrl = '' } = {}): Loaded {
  const program = new Program(open, uploadUrl);
  const win = new PageWindow();
  // The script is the very text the program injects into pages, so it runs as written.
  // eslint-disable-next-line @typescript-eslint/no-implied-eval -- runs the injected page script
  const run = new Function('window', 'QWebChannel', 'qt', 'XMLHttpRequest', 'MessageChannel', 'PerformanceObserver', pageScript) as (
    ...args: unknown[]
  ) => void;
  run(win, channelLibrary(program), { webChannelTransport: program.transport }, AnswerRequest, TaskChannel, PaintObserver);
  const page = win.__TAVRIN__;
  if (!page) throw new Error('the script installed no bridge');
  return { page, program, win };
}

/** Where a promise stands after the queued work ran. */
function outcome(promise: Promise<unknown>): () => string {
  let state = 'pending';
  promise.then(
    (value) => (state = `answered ${JSON.stringify(value)}`),
    (error) => (state = `failed ${String(error)}`),
  );
  return () => state;
}

/** `levels` arrays, each inside the next. */
function nestedArrays(levels: number): unknown[] {
  let value: unknown[] = [];
  for (let i = 1; i < levels; i += 1) value = [value];
  return value;
}

/** `levels` objects, each inside the next. */
function nestedObjects(levels: number): object {
  let value: object = {};
  for (let i = 1; i < levels; i += 1) value = { in: value };
  return value;
}

const tooDeepText = 'command arguments nest deeper than 128 levels';
const circular = /^failed TypeError: Converting circular structure to JSON/;

let program: Program;
let page: TavrinBridge;
let win: PageWindow;

beforeEach(() => {
  AnswerRequest.made = [];
  PaintObserver.made = [];
  tasks.length = 0;
  document.body.innerHTML = '';
  ({ page, program, win } = load());
});

describe('the page bridge: answers and events', () => {
  it.each([
    { what: 'a value', ok: true, payload: '{"a":[1,"x"]}', want: 'answered {"a":[1,"x"]}' },
    { what: 'null', ok: true, payload: 'null', want: 'answered null' },
    { what: 'a refusal', ok: false, payload: 'Command x not found', want: 'failed Command x not found' },
    { what: 'a value that is no JSON', ok: true, payload: '{', want: 'failed SyntaxError' },
  ])('settles a call with $what', async (c) => {
    const call = outcome(page.invoke('x', { n: 1 }));
    expect(program.calls).toEqual([{ id: 1, name: 'x', args: { n: 1 } }]);
    program.reply(1, c.ok, c.payload);
    program.reply(1, true, '"again"'); // a second answer to the same call changes nothing
    await runTasks();
    expect(call().slice(0, c.want.length)).toBe(c.want);
  });

  it('handles answers and events in the order sent, each with its awaiting code before the next', async () => {
    const seen: string[] = [];
    const listening = page.listen('tick', (e) => seen.push(`event ${String(e.payload)}`));
    program.reply(program.idOf('event|listen'), true, 'null');
    await listening;
    // Each answer's code goes on in a later microtask too.
    const answered = (name: string) =>
      page
        .invoke(name)
        .then((value) => seen.push(`${name} ${String(value)}`))
        .then(() => seen.push(`${name} done`));
    ['a', 'b', 'c', 'd'].forEach((name) => void answered(name));

    program.replyByToken(program.idOf('a'), 'token-a');
    program.event('tick', '1');
    program.reply(program.idOf('b'), true, '"b"');
    program.event('tick', '2');
    program.replyByToken(program.idOf('c'), 'token-c');
    program.event('tick', '3');
    program.reply(program.idOf('d'), true, '"d"');
    await runTasks();
    // One large answer is read at a time; everything after it waits.
    expect(AnswerRequest.made.map((r) => r.url)).toEqual(['app://localhost/.answer/token-a']);
    expect(seen).toEqual([]);

    AnswerRequest.made[0].finish('load', 200, '"a"');
    await runTasks();
    expect(AnswerRequest.made.map((r) => r.url)).toEqual(['app://localhost/.answer/token-a', 'app://localhost/.answer/token-c']);
    expect(seen).toEqual(['a a', 'a done', 'event 1', 'b b', 'b done', 'event 2']);

    AnswerRequest.made[1].finish('load', 200, '"c"');
    await runTasks();
    expect(seen).toEqual([
      ...['a a', 'a done', 'event 1', 'b b', 'b done', 'event 2'],
      ...['c c', 'c done', 'event 3', 'd d', 'd done'],
    ]);
  });

  it('goes on past a listener that throws', async () => {
    const seen: unknown[] = [];
    void page.listen('tick', () => {
      throw new Error('a broken listener');
    });
    void page.listen('tick', (e) => seen.push(e.payload));
    program.reply(program.idOf('event|listen'), true, 'null');
    const later = outcome(page.invoke('later'));
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    program.event('tick', '1');
    program.reply(program.idOf('later'), true, '2');
    await runTasks();
    const errors = logged.mock.calls.length;
    logged.mockRestore();
    expect([seen, later(), errors]).toEqual([[1], 'answered 2', 1]);
  });

  const endings: { what: string; ending: Ending; status?: number; text?: string; large: string }[] = [
    { what: 'read', ending: 'load', status: 200, text: '"big"', large: 'answered "big"' },
    { what: 'not found', ending: 'load', status: 404, large: 'failed the answer could not be read (404)' },
    { what: 'failed', ending: 'error', large: 'failed the answer could not be read' },
    { what: 'aborted (as by window.stop())', ending: 'abort', large: 'failed the answer could not be read' },
  ];

  it.each(endings)('goes on after a large answer whose reading is $what', async (c) => {
    const heard: unknown[] = [];
    const listening = page.listen('ping', (e) => heard.push(e.payload));
    await runTasks();
    program.reply(program.idOf('event|listen'), true, 'null');
    await listening;

    const large = outcome(page.invoke('large'));
    const small = outcome(page.invoke('small'));
    await runTasks();
    program.replyByToken(program.idOf('large'), 'a'.repeat(32));
    program.event('ping', '1');
    program.reply(program.idOf('small'), true, '2');
    await runTasks();
    const [request] = AnswerRequest.made;
    expect(request.url).toBe(`app://localhost/.answer/${'a'.repeat(32)}`);
    // What came after the large answer waits until it was read.
    expect([small(), heard]).toEqual(['pending', []]);

    request.finish(c.ending, c.status, c.text);
    await runTasks();
    expect([large(), small(), heard]).toEqual([c.large, 'answered 2', [1]]);
  });
});

describe('the page bridge: what it sends', () => {
  it('keeps a leading U+FEFF in every text it hands the channel', () => {
    const bom = '\uFEFF';
    const args = {
      text: `${bom}x`,
      marks: `${bom}${bom}y`,
      inside: `a${bom}b`,
      [`${bom}key`]: [`${bom}`, { [`${bom}`]: `${bom}z` }],
      // An escape written out as text stays text.
      escape: '\\ufeff',
    };
    void page.invoke(`${bom}greet`, args);
    void page.listen(`${bom}note`, () => {});
    void page.emit('note', `${bom}payload`);
    expect(program.calls.map(({ name, args }) => [name, args])).toEqual([
      [`${bom}greet`, args],
      ['event|listen', { event: `${bom}note` }],
      ['event|emit', { event: 'note', payload: `${bom}payload` }],
    ]);
  });

  const deep = (payload: unknown) => ({ payload });
  const cycle: Record<string, unknown> = { name: 'loop' };
  cycle.self = cycle;
  const shared = { leaf: nestedArrays(3) };
  const shallowCycle: Record<string, unknown> = {};
  shallowCycle.self = shallowCycle;
  // 130 objects, each inside the next, the last holding the first.
  const deepCycle = nestedObjects(130) as Record<string, unknown>;
  let innermost = deepCycle;
  while (innermost.in) innermost = innermost.in as Record<string, unknown>;
  innermost.back = deepCycle;

  // The argument object is the first level, as for the backend.
  it.each([
    { what: 'arrays 128 levels deep', args: deep(nestedArrays(127)), want: 'sent' },
    { what: 'objects 128 levels deep', args: nestedObjects(128), want: 'sent' },
    { what: 'no arguments', args: undefined, want: 'sent' },
    { what: 'null', args: null, want: 'sent' },
    { what: 'one object twice, side by side', args: { a: shared, b: [shared, shared] }, want: 'sent' },
    { what: 'arrays 129 levels deep', args: deep(nestedArrays(128)), want: 'refused' },
    { what: 'objects 129 levels deep', args: nestedObjects(129), want: 'refused' },
    { what: 'a deep item after plain ones', args: { list: [1, 'x', {}, nestedArrays(128)] }, want: 'refused' },
    { what: 'a deep property value', args: { a: 1, b: { c: nestedObjects(200) } }, want: 'refused' },
    { what: 'arrays a million levels deep', args: deep(nestedArrays(1_000_000)), want: 'refused' },
    { what: 'a cycle', args: cycle, want: 'channel' },
    { what: 'a cycle beside arrays 128 levels deep', args: deep([nestedArrays(126), [[shallowCycle]]]), want: 'channel' },
    { what: 'a cycle through 130 levels', args: deepCycle, want: 'refused' },
  ])('checks the depth of $what', async (c) => {
    const call = outcome(page.invoke('deep', c.args as Record<string, unknown>));
    await runTasks();
    const sent = program.calls.filter((sent) => sent.name === 'deep');
    if (c.want === 'sent') {
      expect(sent.map((s) => s.args)).toEqual([c.args ?? {}]);
    } else if (c.want === 'refused') {
      expect([sent, call()]).toEqual([[], `failed ${tooDeepText}`]);
    } else {
      // Left to the channel, whose stringify refuses it.
      expect(sent).toEqual([]);
      expect(call()).toMatch(circular);
    }
  });

  it('sends calls made before the channel is ready once it is, in order', async () => {
    ({ page, program } = load({ open: false }));
    const first = outcome(page.invoke('first', { n: 1 }));
    const tooDeep = outcome(page.invoke('deep', deep(nestedArrays(128))));
    const second = outcome(page.invoke('second'));
    const heard: unknown[] = [];
    const listening = page.listen('tick', (e) => heard.push(e.payload));
    const third = outcome(page.invoke('third', { n: 3 }));
    await runTasks();
    expect(program.calls).toEqual([]);
    expect([first(), tooDeep(), second()]).toEqual(['pending', `failed ${tooDeepText}`, 'pending']);

    program.open();
    expect(program.calls.map((c) => [c.name, c.args])).toEqual([
      ['first', { n: 1 }],
      ['second', {}],
      ['event|listen', { event: 'tick' }],
      ['third', { n: 3 }],
    ]);
    const ids = program.calls.map((c) => c.id);
    expect(ids).toEqual([...ids].sort((a, b) => a - b));

    for (const [name, payload] of [['first', '1'], ['second', '2'], ['event|listen', 'null'], ['third', '3']]) {
      program.reply(program.idOf(name), true, payload);
    }
    await listening;
    program.event('tick', '"t"');
    await runTasks();
    expect([first(), second(), third(), heard]).toEqual(['answered 1', 'answered 2', 'answered 3', ['t']]);
  });

  it('tells the program once, when the page first paints content, from the time the channel is ready', () => {
    PaintObserver.made = [];
    ({ program } = load({ open: false }));
    expect(PaintObserver.made).toEqual([]);
    program.open();
    const [observer] = PaintObserver.made;
    // Buffered: a paint before the channel was ready is reported too.
    expect(observer.observed).toEqual({ type: 'paint', buffered: true });
    observer.report('first-paint');
    expect(program.paints).toBe(0);
    observer.report('first-paint', 'first-contentful-paint');
    observer.report('first-contentful-paint');
    expect([program.paints, observer.observed]).toEqual([1, null]);
  });

  it.each([
    { when: 'before the channel is ready', open: false },
    { when: 'once the channel is ready', open: true },
  ])('fails a call the channel cannot send alone, $when', async (c) => {
    ({ page, program } = load({ open: c.open }));
    const first = outcome(page.invoke('first'));
    const looped = outcome(page.invoke('looped', cycle));
    const last = outcome(page.invoke('last'));
    program.open();
    expect(program.calls.map((call) => call.name)).toEqual(['first', 'last']);
    program.reply(program.idOf('first'), true, '1');
    program.reply(program.idOf('last'), true, '3');
    await runTasks();
    expect([first(), last()]).toEqual(['answered 1', 'answered 3']);
    expect(looped()).toMatch(circular);
  });
});

/** The element with id "t" in `markup`, put into the document. */
function targetIn(markup: string): Element {
  document.body.innerHTML = markup;
  const target = document.getElementById('t');
  if (!target) throw new Error(`no #t in ${markup}`);
  return target;
}

/** The text of a Blob, read as the engine would send it (jsdom's Blob has no text()). */
function blobText(blob: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(typeof reader.result === 'string' ? reader.result : '');
    reader.onerror = () => reject(new Error('unreadable'));
    reader.readAsText(blob);
  });
}

describe('the page bridge: large arguments', () => {
  const uploadUrl = 'http://127.0.0.1:4000/secret';
  const large = { path: '/tmp/x', data: 'x'.repeat(256 * 1024) };

  it('uploads them aside from the channel and sends the call by token; calls made meanwhile wait behind it', async () => {
    ({ page, program } = load({ uploadUrl }));
    const written = outcome(page.invoke('write_file_base64', large));
    const greeted = outcome(page.invoke('greet', { name: 'y' }));
    await runTasks();
    expect(program.calls).toEqual([]);
    const [upload] = AnswerRequest.made;
    expect([upload.method, upload.url]).toEqual(['POST', uploadUrl]);
    expect(await blobText(upload.body as Blob)).toBe(JSON.stringify(large));

    upload.finish('load', 200, 'token-1');
    await runTasks();
    expect(program.calls).toEqual([
      { id: 1, name: 'write_file_base64', uploaded: 'token-1' },
      { id: 2, name: 'greet', args: { name: 'y' } },
    ]);
    program.reply(1, true, 'null');
    program.reply(2, true, '"Hello, y!"');
    await runTasks();
    expect([written(), greeted()]).toEqual(['answered null', 'answered "Hello, y!"']);
  });

  it.each<{ what: string; status: number; ending: Ending; calls: Call[]; want: string }>([
    { what: "the program's refusal fails the call", status: 413, ending: 'load', calls: [], want: 'failed too large' },
    {
      what: 'an upload that could not be made sends the call over the channel',
      status: 0,
      ending: 'error',
      calls: [{ id: 1, name: 'write_file_base64', args: large }],
      want: 'pending',
    },
  ])('$what', async (c) => {
    ({ page, program } = load({ uploadUrl }));
    const written = outcome(page.invoke('write_file_base64', large));
    await runTasks();
    AnswerRequest.made[0].finish(c.ending, c.status, c.status ? 'too large' : '');
    await runTasks();
    expect(program.calls).toEqual(c.calls);
    expect(written()).toBe(c.want);
  });

  // Long texts are written a slice (a power of two of characters) at a time; the body stays
  // the arguments' JSON text, character for character.
  const mebi = 1024 * 1024;
  const odd = 'q"b\\s\u0000\u001f\u007f\u2028é岚😀\ud800\udc00x';
  const looped: Record<string, unknown> = { data: 'x'.repeat(300 * 1024) };
  looped.self = looped;
  it.each<{ what: string; args: Record<string, unknown> }>([
    { what: 'a text of several slices', args: { data: 'ab'.repeat(1.5 * mebi) } },
    { what: 'a surrogate pair where a slice would end', args: { data: `${'x'.repeat(mebi - 1)}😀${'y'.repeat(mebi)}` } },
    { what: 'characters JSON escapes and lone surrogates', args: { data: `${odd}${'z'.repeat(mebi)}${odd}`.repeat(2) } },
    {
      what: 'long texts among other values',
      args: {
        list: ['s', 'u'.repeat(100 * 1024), 1, null, { in: ['v'.repeat(300 * 1024)] }, undefined],
        ['k'.repeat(70 * 1024)]: 'w'.repeat(70 * 1024),
        when: new Date(0),
        skipped: undefined,
      },
    },
    {
      what: "a short text like the script's own stand-in",
      args: { data: 'x'.repeat(300 * 1024), note: '\u0000\u0001 page bridge upload part \u0001\u0000' },
    },
  ])('uploads $what as its JSON text', async (c) => {
    ({ page, program } = load({ uploadUrl }));
    void page.invoke('write_file_base64', c.args);
    await runTasks();
    expect(AnswerRequest.made).toHaveLength(1);
    expect(await blobText(AnswerRequest.made[0].body as Blob)).toBe(JSON.stringify(c.args));
  });

  it('leaves large arguments with a cycle to the channel, which refuses them', async () => {
    ({ page, program } = load({ uploadUrl }));
    const call = outcome(page.invoke('write_file_base64', looped));
    await runTasks();
    expect(AnswerRequest.made).toEqual([]);
    expect(call()).toMatch(circular);
  });

  it.each([
    { what: 'small arguments', url: uploadUrl, args: { data: 'x'.repeat(1000) } },
    { what: 'a window without an upload address', url: '', args: large },
  ])('sends $what over the channel', async (c) => {
    ({ page, program } = load({ uploadUrl: c.url }));
    void page.invoke('write_file_base64', c.args);
    await runTasks();
    expect(AnswerRequest.made).toEqual([]);
    expect(program.calls).toEqual([{ id: 1, name: 'write_file_base64', args: c.args }]);
  });
});

describe('the page bridge: links, navigation and drag regions', () => {
  it.each([
    { what: 'an https link', markup: '<a id="t" href="https://example.com/a?b#c">x</a>', opens: 'https://example.com/a?b#c' },
    { what: 'an http link', markup: '<a id="t" href="http://example.com/">x</a>', opens: 'http://example.com/' },
    { what: 'a mail link', markup: '<a id="t" href="mailto:someone@example.com">x</a>', opens: 'mailto:someone@example.com' },
    { what: 'a phone link', markup: '<a id="t" href="tel:+123">x</a>', opens: 'tel:+123' },
    { what: 'text inside a link', markup: '<a href="https://example.com/"><b><i id="t">x</i></b></a>', opens: 'https://example.com/' },
    { what: 'a link to our page', markup: '<a id="t" href="app://localhost/#x">x</a>', opens: null },
    { what: 'a script link', markup: '<a id="t" href="javascript:void 0">x</a>', opens: null },
    { what: 'a link without an address', markup: '<a id="t">x</a>', opens: null },
    { what: 'no link', markup: '<span id="t">x</span>', opens: null },
    { what: "a script's click", markup: '<a id="t" href="https://example.com/">x</a>', event: { isTrusted: false }, opens: null },
    { what: 'the middle button', markup: '<a id="t" href="https://example.com/">x</a>', event: { button: 1 }, opens: null },
    { what: 'a click with Meta', markup: '<a id="t" href="https://example.com/">x</a>', event: { metaKey: true }, opens: null },
    { what: 'a click with Alt', markup: '<a id="t" href="https://example.com/">x</a>', event: { altKey: true }, opens: null },
    {
      what: 'a click the page handled',
      markup: '<a id="t" href="https://example.com/">x</a>',
      event: { defaultPrevented: true },
      opens: null,
    },
  ])('takes over a click on $what only when it leads outside', (c) => {
    let prevented = false;
    const event = {
      isTrusted: true,
      defaultPrevented: false,
      button: 0,
      metaKey: false,
      altKey: false,
      target: targetIn(c.markup),
      ...c.event,
      preventDefault: () => (prevented = true),
    };
    win.dispatch('click', event);
    const opened = program.calls.filter((call) => call.name === 'opener|open_url').map((call) => call.args);
    expect({ opened, prevented }).toEqual({ opened: c.opens === null ? [] : [{ url: c.opens }], prevented: c.opens !== null });
  });

  it.each([
    { what: 'our page', to: 'app://localhost/', refused: false },
    { what: 'our page by name', to: 'app://localhost/index.html?lang=en#top', refused: false },
    { what: 'another file of ours', to: 'app://localhost/other.html', refused: true },
    { what: 'another host', to: 'app://elsewhere/', refused: true },
    { what: 'the web', to: 'https://example.com/', refused: true },
    { what: 'a blank page', to: 'about:blank', refused: true },
    { what: 'no address', to: 'not an address', refused: true },
    { what: 'a form sent to our page', to: 'app://localhost/', formData: {}, refused: true },
    { what: "a download of the page's result", to: 'blob:app://localhost/5f1c', downloadRequest: 'result.png', refused: false },
    { what: "the page's result opened", to: 'blob:app://localhost/5f1c', refused: true },
    { what: 'a download from the web', to: 'https://example.com/', downloadRequest: 'page.html', refused: true },
  ])('guards a navigation to $what: refused $refused', (c) => {
    let prevented = false;
    win.navigation.dispatch('navigate', {
      destination: { url: c.to },
      cancelable: true,
      formData: c.formData ?? null,
      downloadRequest: c.downloadRequest ?? null,
      preventDefault: () => (prevented = true),
    });
    expect(prevented).toBe(c.refused);
  });

  it('leaves a navigation it cannot cancel alone', () => {
    let prevented = false;
    win.navigation.dispatch('navigate', {
      destination: { url: 'https://example.com/' },
      cancelable: false,
      formData: null,
      downloadRequest: null,
      preventDefault: () => (prevented = true),
    });
    expect(prevented).toBe(false);
  });

  type Step = ['down', number, number, number?] | ['move', number, number, number?] | ['up'];
  const region = (inner: string) => `<div data-drag-region><div>${inner}</div></div>`;
  const pressAndMove = (dx: number, dy: number): Step[] => [['down', 100, 100], ['move', 100 + dx, 100 + dy]];

  it.each([
    { what: 'moved 4 px in a region', markup: region('<span id="t">title</span>'), steps: pressAndMove(3, -1), starts: 1 },
    { what: 'moved 3 px in a region', markup: region('<span id="t">title</span>'), steps: pressAndMove(2, 1), starts: 0 },
    {
      what: 'moved a little, then more, then on',
      markup: region('<span id="t">title</span>'),
      steps: [['down', 0, 0], ['move', 1, 1], ['move', 0, 5], ['move', 40, 40]] as Step[],
      starts: 1,
    },
    {
      what: 'moved after the button went up',
      markup: region('<span id="t">title</span>'),
      steps: [['down', 0, 0], ['up'], ['move', 20, 0]] as Step[],
      starts: 0,
    },
    {
      what: 'moved with the button no longer held',
      markup: region('<span id="t">title</span>'),
      steps: [['down', 0, 0], ['move', 20, 0, 0], ['move', 40, 0]] as Step[],
      starts: 0,
    },
    {
      what: 'pressed with the secondary button',
      markup: region('<span id="t">title</span>'),
      steps: [['down', 0, 0, 2], ['move', 20, 0]] as Step[],
      starts: 0,
    },
    { what: 'outside any region', markup: '<div><span id="t">x</span></div>', steps: pressAndMove(20, 0), starts: 0 },
    { what: 'on a button in a region', markup: region('<button><b id="t">x</b></button>'), steps: pressAndMove(20, 0), starts: 0 },
    { what: 'on a link in a region', markup: region('<a id="t" href="#">x</a>'), steps: pressAndMove(20, 0), starts: 0 },
    { what: 'on a field in a region', markup: region('<input id="t">'), steps: pressAndMove(20, 0), starts: 0 },
    { what: 'in a no-drag part', markup: region('<div data-no-drag><span id="t">x</span></div>'), steps: pressAndMove(20, 0), starts: 0 },
    { what: 'in editable text', markup: region('<div contenteditable="true"><span id="t">x</span></div>'), steps: pressAndMove(20, 0), starts: 0 },
    { what: 'in editable text (empty value)', markup: region('<div contenteditable=""><span id="t">x</span></div>'), steps: pressAndMove(20, 0), starts: 0 },
    { what: 'in text made not editable', markup: region('<div contenteditable="false"><span id="t">x</span></div>'), steps: pressAndMove(20, 0), starts: 1 },
  ])('starts a system move when $what: $starts', (c) => {
    const target = targetIn(c.markup);
    for (const step of c.steps) {
      if (step[0] === 'down') win.dispatch('mousedown', { button: step[3] ?? 0, target, screenX: step[1], screenY: step[2] });
      else if (step[0] === 'move') win.dispatch('mousemove', { buttons: step[3] ?? 1, target, screenX: step[1], screenY: step[2] });
      else win.dispatch('mouseup', { button: 0, target });
    }
    const starts = program.calls.filter((call) => call.name === 'window|start_dragging');
    expect(starts.map((call) => call.args)).toEqual(Array.from({ length: c.starts }, () => ({})));
  });
});
