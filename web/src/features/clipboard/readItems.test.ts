import { describe, expect, it } from 'vitest';
import { FakeClipList } from '../../testing/fakeClipList';
import { loadHistory, resolveListAnswer, type HeldList, type HistorySource } from './readItems';

const a = { text: 'a', ts: 1 };
const b = { text: 'b', ts: 2 };
const held: HeldList = { serials: [7, 8], items: [b, a] };

describe('resolveListAnswer', () => {
  it.each([
    { what: 'a plain list', answer: [b, 'junk', a], want: { serials: [], items: [b, a] } },
    { what: 'a new record before held ones', answer: { serials: [9, 7, 8], items: [{ text: 'c', ts: 3 }, 0, 1] }, want: { serials: [9, 7, 8], items: [{ text: 'c', ts: 3 }, b, a] } },
    { what: 'held ones reordered and one gone', answer: { serials: [8], items: [1] }, want: { serials: [8], items: [a] } },
    { what: 'an empty list', answer: { serials: [], items: [] }, want: { serials: [], items: [] } },
    { what: 'a position past the held list', answer: { serials: [7], items: [2] }, want: null },
    { what: 'a position whose serial differs', answer: { serials: [9], items: [0] }, want: null },
    { what: 'a fractional position', answer: { serials: [7], items: [0.5] }, want: null },
    { what: 'an entry that is no record', answer: { serials: [9], items: [{ text: 'c' }] }, want: null },
    { what: 'a serial that is no number', answer: { serials: ['9'], items: [{ text: 'c', ts: 3 }] }, want: null },
    { what: 'fewer serials than items', answer: { serials: [7], items: [0, 1] }, want: null },
    { what: 'no list at all', answer: null, want: null },
  ])('$what', ({ answer, want }) => {
    expect(resolveListAnswer(answer, held)).toEqual(want);
  });

  it('hands back the very records it held', () => {
    const list = resolveListAnswer({ serials: [9, 8], items: [{ text: 'c', ts: 3 }, 1] }, held);
    expect(list?.items[1]).toBe(a);
  });
});

describe('loadHistory', () => {
  type ListArgs = Parameters<HistorySource['list']>[0];
  const calls: { name: string; args?: ListArgs }[] = [];
  const invokeWith = (list: (args: NonNullable<ListArgs>) => unknown): HistorySource => ({
    list: (args) => {
      calls.push({ name: 'clipboard_list', args });
      return Promise.resolve(list(args ?? {}));
    },
    enabled: () => {
      calls.push({ name: 'clipboard_enabled' });
      return Promise.resolve(true);
    },
  });

  it('asks only for the records it lacks', async () => {
    const backend = new FakeClipList().add(a).add(b);
    const invoke = invokeWith(backend.answer);
    const first = await loadHistory(invoke);
    expect(first).toEqual({ list: { serials: [2, 1], items: [b, a] }, enabled: true });

    backend.add({ text: 'c', ts: 3 });
    calls.length = 0;
    const second = await loadHistory(invoke, first.list);
    expect(calls.find((call) => call.name === 'clipboard_list')?.args).toEqual({ known: [2, 1] });
    expect(second.list.items).toEqual([{ text: 'c', ts: 3 }, b, a]);
    expect(second.list.items[1]).toBe(first.list.items[0]);
  });

  it('asks for the whole list again when an answer does not fit what it holds', async () => {
    calls.length = 0;
    const invoke = invokeWith((args) => (Array.isArray(args.known) ? { serials: [5], items: [0] } : [a]));
    const loaded = await loadHistory(invoke, held);
    expect(loaded.list).toEqual({ serials: [], items: [a] });
    expect(calls.filter((call) => call.name === 'clipboard_list').map((call) => call.args)).toEqual([{ known: [7, 8] }, undefined]);
  });
});
