import { vi } from 'vitest';
import { failedCommand } from '../host/bridge';
import { base64ToBytes, bytesToBase64 } from '../kit/files';
import type { FakeBridge } from './fakeBridge';

/**
 * What the fake engine prints for one run: a value is printed as JSON, a text as it stands; a
 * function is called with the run's arguments and its answer printed.
 */
export type EngineReply = unknown;

export interface EngineRun {
  args: string[];
  timeoutMs: number;
}

/** The text of an image file the fake engine hands out: a picture of that size. */
export function fakePicture(width: number, height: number): string {
  return `IMG ${width}x${height}`;
}

const pictureText = /^IMG (\d+)x(\d+)$/;

/**
 * The engine bridge's commands on a fake bridge: runs answer by their verb (the first argument),
 * a held verb waits until `vorl_abort` ends it the way the real engine's end reads ("The engine
 * returned nothing"), and files written or read go to an in-memory folder.
 */
export class FakeEngine {
  readonly runs: EngineRun[] = [];
  readonly huds: { action: unknown; text?: unknown }[] = [];
  readonly files = new Map<string, string>();
  aborts = 0;
  /** How many image files were read through `vorl_image`. */
  imageReads = 0;
  /** When set, `file_info` fails for every path. */
  fileInfoFails = false;
  /** When set, `file_info` reports this size instead of the file's own. */
  reportedSize: number | undefined;
  private readonly replies = new Map<string, EngineReply>();
  private readonly held = new Set<string>();
  private readonly running: ((reason: string) => void)[] = [];

  constructor(bridge: FakeBridge) {
    bridge.respond('vorl_run', (args) => this.run(args.args as string[], args.timeoutMs as number));
    bridge.respond('vorl_hud', (args) => {
      this.huds.push('text' in args ? { action: args.action, text: args.text } : { action: args.action });
      return '{"ok":true}';
    });
    bridge.respond('vorl_abort', () => {
      this.aborts += 1;
      const ended = this.running.splice(0);
      for (const end of ended) end('The engine returned nothing');
      return ended.length > 0;
    });
    bridge.respond('vorl_image', (args) => {
      this.imageReads += 1;
      const text = this.files.get(String(args.path));
      if (text === undefined) return failedCommand('读不到图片：No such file or directory');
      return bytesToBase64(new TextEncoder().encode(text));
    });
    bridge.respond('write_file_base64', (args) => {
      this.files.set(String(args.path), new TextDecoder().decode(base64ToBytes(String(args.data))));
      return args.path;
    });
    bridge.respond('file_info', (args) => {
      const text = this.files.get(String(args.path));
      if (text === undefined || this.fileInfoFails) return failedCommand(`${String(args.path)}: No such file or directory`);
      return { name: String(args.path).split('/').pop(), size: this.reportedSize ?? new TextEncoder().encode(text).length };
    });
    bridge.answer('vorl_available', true);
    bridge.answer('vorl_workdir', '/data/vorl');
  }

  /** Runs whose first argument is `verb` print `reply` from now on. */
  on(verb: string, reply: EngineReply): this {
    this.replies.set(verb, reply);
    return this;
  }

  /** Runs of `verb` keep running until an abort ends them. */
  hold(verb: string): this {
    this.held.add(verb);
    return this;
  }

  /** The argument lists of the runs so far, the status display's left out. */
  argLists(): string[][] {
    return this.runs.map((run) => run.args);
  }

  /** An image file of the given size in the fake folder. */
  putPicture(path: string, width: number, height: number): void {
    this.files.set(path, fakePicture(width, height));
  }

  private run(args: string[], timeoutMs: number): Promise<string> | string {
    this.runs.push({ args: [...args], timeoutMs });
    const verb = args[0] ?? '';
    if (this.held.has(verb)) {
      return new Promise<string>((_resolve, reject) => {
        this.running.push(reject);
      });
    }
    const reply = this.replies.has(verb) ? this.replies.get(verb) : { ok: true };
    const printed = typeof reply === 'function' ? (reply as (args: string[]) => unknown)(args) : reply;
    if (printed instanceof Error) return failedCommand(printed.message);
    // The engine writes its picture where --out or --overlay says.
    const out = args.indexOf('--out') >= 0 ? args.indexOf('--out') : args.indexOf('--overlay');
    if (out >= 0 && !this.files.has(args[out + 1])) this.files.set(args[out + 1], fakePicture(2560, 1440));
    return typeof printed === 'string' ? printed : JSON.stringify(printed);
  }
}

/**
 * Images and canvases for jsdom, which has neither: a data URL holding a fake picture's text
 * loads at that size, anything else fails to load; a canvas encodes to a JPEG data URL naming
 * its size.
 */
export function stubPictures(): void {
  class PictureImage {
    naturalWidth = 0;
    naturalHeight = 0;
    onload: (() => void) | null = null;
    onerror: (() => void) | null = null;
    set src(url: string) {
      let text = '';
      try {
        text = atob(url.slice(url.indexOf(',') + 1));
      } catch {
        text = '';
      }
      const size = pictureText.exec(text);
      queueMicrotask(() => {
        if (!size) {
          this.onerror?.();
          return;
        }
        this.naturalWidth = Number(size[1]);
        this.naturalHeight = Number(size[2]);
        this.onload?.();
      });
    }
  }
  vi.stubGlobal('Image', PictureImage);
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(
    () => ({ drawImage: () => undefined }) as unknown as CanvasRenderingContext2D,
  );
  vi.spyOn(HTMLCanvasElement.prototype, 'toDataURL').mockImplementation(function (this: HTMLCanvasElement, type?: string) {
    return `data:${type ?? 'image/png'};base64,${btoa(`JPEG ${this.width}x${this.height}`)}`;
  });
}

/** The size a scaled JPEG data URL of the stub canvas names, e.g. "1280x720". */
export function jpegSize(dataUrl: string | undefined): string | undefined {
  if (!dataUrl?.startsWith('data:image/jpeg;base64,')) return undefined;
  return /^JPEG (\d+x\d+)$/.exec(atob(dataUrl.slice(dataUrl.indexOf(',') + 1)))?.[1];
}
