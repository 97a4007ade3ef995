import type { CommandArgs } from '../host/bridge';
import type { ClipItem } from '../tools/mainScreens';

/**
 * The backend's clipboard list as the pages see it: each record under a serial of its own; a
 * call with `known` is answered as {serials, items}, naming the records the caller holds by
 * their position in `known`.
 */
export class FakeClipList {
  private nextSerial = 1;
  private entries: { serial: number; item: ClipItem }[] = [];

  /** Puts a record at the front under a new serial. */
  add(item: ClipItem): this {
    this.entries.unshift({ serial: this.nextSerial, item });
    this.nextSerial += 1;
    return this;
  }

  clear(): void {
    this.entries = [];
  }

  readonly answer = (args: CommandArgs): unknown => {
    const known = args.known;
    if (!Array.isArray(known)) return this.entries.map((entry) => entry.item);
    return {
      serials: this.entries.map((entry) => entry.serial),
      items: this.entries.map((entry) => {
        const place = known.indexOf(entry.serial);
        return place >= 0 ? place : { ...entry.item };
      }),
    };
  };
}
