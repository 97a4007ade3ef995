import { failedCommand, type BackendEvent, type CommandArgs, type EventHandler, type TavrinBridge, type Unlisten } from '../host/bridge';

export interface RecordedCall {
  name: string;
  args: CommandArgs;
}

type Responder = (args: CommandArgs) => unknown;

/**
 * A scriptable stand-in for the native channel. Commands without an answer fail the way the
 * shell fails unknown commands; every call is recorded in order.
 */
export class FakeBridge implements TavrinBridge {
  readonly calls: RecordedCall[] = [];
  readonly emitted: BackendEvent[] = [];
  private readonly responders = new Map<string, Responder>();
  private readonly handlers = new Map<string, Set<EventHandler>>();

  /** Every later call of `name` resolves to `value`. */
  answer(name: string, value: unknown): this {
    this.responders.set(name, () => value);
    return this;
  }

  /**
   * Every later call of `name` is answered by `respond`; a throw rejects with the thrown value, and
   * a command's failure is answered as `failedCommand(text)`.
   */
  respond(name: string, respond: Responder): this {
    this.responders.set(name, respond);
    return this;
  }

  /** Every later call of `name` rejects with `text`. */
  fail(name: string, text: string): this {
    this.responders.set(name, () => failedCommand(text));
    return this;
  }

  callsOf(name: string): CommandArgs[] {
    return this.calls.filter((call) => call.name === name).map((call) => call.args);
  }

  invoke(name: string, args?: CommandArgs): Promise<unknown> {
    const given = args ?? {};
    this.calls.push({ name, args: given });
    const responder = this.responders.get(name);
    if (!responder) return failedCommand(`Command ${name} not found`);
    try {
      return Promise.resolve(responder(given));
    } catch (error) {
      return Promise.reject(error);
    }
  }

  listen(name: string, handler: EventHandler): Promise<Unlisten> {
    let set = this.handlers.get(name);
    if (!set) {
      set = new Set();
      this.handlers.set(name, set);
    }
    set.add(handler);
    return Promise.resolve(() => {
      this.handlers.get(name)?.delete(handler);
    });
  }

  emit(name: string, payload: unknown): Promise<void> {
    this.emitted.push({ event: name, payload });
    return Promise.resolve();
  }

  listenerCount(name: string): number {
    return this.handlers.get(name)?.size ?? 0;
  }

  /** Delivers a backend event to this window's listeners. */
  fire(name: string, payload: unknown): void {
    const set = this.handlers.get(name);
    if (!set) return;
    for (const handler of Array.from(set)) handler({ event: name, payload });
  }
}

export function installFakeBridge(): FakeBridge {
  const bridge = new FakeBridge();
  window.__TAVRIN__ = bridge;
  return bridge;
}

export function removeFakeBridge(): void {
  delete window.__TAVRIN__;
}
