import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { TavrinBridge } from './bridge';

// The script the shell injects into every page before the page's own code, run here against a
// stand-in channel object, a stand-in request object and a stand-in task queue: answers and
// events come in from the "program", large answers are read by token.

const pageScript = readFileSync(resolve(__dirname, '../../../src/shell/page_bridge.js'), 'utf8');

type Slot = (...args: never[]) => void;

class Signal<A extends unknown[]> {
  private readonly slots: ((...args: A) => void)[] = [];
  connect(slot: (...args: A) => void): void {
    this.slots.push(slot);
  }
  fire(...args: A): void {
    for (const slot of this.slots) slot(...args);
  }
}

/** The program's side of the channel: the calls it got, and its signals to the page. */
class ChannelObject {
  readonly calls: { id: number; name: string; args: unknown }[] = [];
  readonly reply = new Signal<[number, boolean, string]>();
  readonly replyByToken = new Signal<[number, string]>();
  readonly event = new Signal<[string, string]>();
  invoke(id: number, name: string, args: unknown): void {
    this.calls.push({ id, name, args });
  }
  idOf(name: string): number {
    const call = this.calls.find((c) => c.name === name);
    if (!call) throw new Error(`no call of ${name}`);
    return call.id;
  }
}

type Ending = 'load' | 'error' | 'abort';

/** One read of an answer by its token, finished by the test. */
class AnswerRequest {
  static made: AnswerRequest[] = [];
  url = '';
  status = 0;
  responseText = '';
  onload: Slot | null = null;
  onerror: Slot | null = null;
  onabort: Slot | null = null;
  onloadend: Slot | null = null;
  constructor() {
    AnswerRequest.made.push(this);
  }
  open(_method: string, url: string): void {
    this.url = url;
  }
  send(): void {}
  /** Ends the read as the engine does: the ending's own event, then loadend. */
  finish(ending: Ending, status = 0, text = ''): void {
    this.status = status;
    this.responseText = text;
    for (const handler of [{ load: this.onload, error: this.onerror, abort: this.onabort }[ending], this.onloadend]) {
      handler?.call(this as never);
    }
  }
}

/** Posted messages as tasks the test runs one by one, like the engine's task queue. */
const tasks: (() => void)[] = [];
class TaskChannel {
  readonly port1: { onmessage: (() => void) | null } = { onmessage: null };
  readonly port2 = { postMessage: () => tasks.push(() => this.port1.onmessage?.()) };
}

function runTasks(): void {
  for (let n = 0; tasks.length > 0; n += 1) {
    if (n > 10000) throw new Error('the tasks never end');
    tasks.shift()?.();
  }
}

const flush = async () => {
  for (let turn = 0; turn < 5; turn += 1) {
    runTasks();
    await Promise.resolve();
  }
};

let program: ChannelObject;
let page: TavrinBridge;

beforeEach(() => {
  AnswerRequest.made = [];
  tasks.length = 0;
  program = new ChannelObject();
  delete window.__TAVRIN__;
  const run = new Function('window', 'QWebChannel', 'qt', 'XMLHttpRequest', 'MessageChannel', pageScript);
  const object = program;
  class Channel {
    constructor(_transport: unknown, ready: (c: { objects: { tavrin: ChannelObject } }) => void) {
      ready({ objects: { tavrin: object } });
    }
  }
  run(window, Channel, { webChannelTransport: {} }, AnswerRequest, TaskChannel);
  const installed = window.__TAVRIN__;
  if (!installed) throw new Error('the script installed no bridge');
  page = installed;
});

afterEach(() => {
  delete window.__TAVRIN__;
});

/** Where a promise stands after the queued work ran. */
function outcome(promise: Promise<unknown>): () => string {
  let state = 'pending';
  promise.then(
    (value) => (state = `answered ${JSON.stringify(value)}`),
    (error) => (state = `failed ${String(error)}`),
  );
  return () => state;
}

const endings: { what: string; ending: Ending; status?: number; text?: string; large: string }[] = [
  { what: 'read', ending: 'load', status: 200, text: '"big"', large: 'answered "big"' },
  { what: 'not found', ending: 'load', status: 404, large: 'failed the answer could not be read (404)' },
  { what: 'failed', ending: 'error', large: 'failed the answer could not be read' },
  { what: 'aborted (as by window.stop())', ending: 'abort', large: 'failed the answer could not be read' },
];

describe('the injected bridge', () => {
  it.each(endings)('goes on after a large answer whose reading is $what', async (c) => {
    const heard: unknown[] = [];
    const listening = page.listen('ping', (e) => heard.push(e.payload));
    await flush();
    program.reply.fire(program.idOf('event|listen'), true, 'null');
    await listening;

    const large = outcome(page.invoke('large'));
    const small = outcome(page.invoke('small'));
    await flush();
    program.replyByToken.fire(program.idOf('large'), 'a'.repeat(32));
    program.event.fire('ping', '1');
    program.reply.fire(program.idOf('small'), true, '2');
    await flush();
    const [request] = AnswerRequest.made;
    expect(request.url).toBe(`app://localhost/.answer/${'a'.repeat(32)}`);
    // What came after the large answer waits until it was read.
    expect([small(), heard]).toEqual(['pending', []]);

    request.finish(c.ending, c.status, c.text);
    await flush();
    expect([large(), small(), heard]).toEqual([c.large, 'answered 2', [1]]);
  });
});
