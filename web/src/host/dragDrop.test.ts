import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../testing/fakeBridge';
import { dragDropEventName, droppedPath, onDragDrop, type DragDropEvent } from './dragDrop';

let bridge: FakeBridge;

beforeEach(() => {
  bridge = installFakeBridge();
});

afterEach(() => removeFakeBridge());

const flush = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

describe('onDragDrop', () => {
  it('hands every phase to the handler until the returned function is called', async () => {
    const heard: DragDropEvent[] = [];
    const stop = onDragDrop((event) => heard.push(event));
    await flush();
    const phases: DragDropEvent[] = [
      { type: 'drag-enter', paths: ['/tmp/a.png'], position: { x: 3, y: 4 } },
      { type: 'drag-over', position: { x: 5, y: 6 } },
      { type: 'drag-leave' },
      { type: 'drag-drop', paths: ['/tmp/a.png', '/tmp/b.txt'], position: { x: 7, y: 8 } },
    ];
    for (const phase of phases) bridge.fire(dragDropEventName, phase);
    expect(heard).toEqual(phases);

    stop();
    expect(bridge.listenerCount(dragDropEventName)).toBe(0);
    bridge.fire(dragDropEventName, phases[3]);
    expect(heard).toHaveLength(4);
  });

  it('hears nothing and keeps no listener when stopped before the subscription is made', async () => {
    const heard: DragDropEvent[] = [];
    onDragDrop((event) => heard.push(event))();
    await flush();
    expect(bridge.listenerCount(dragDropEventName)).toBe(0);
    bridge.fire(dragDropEventName, { type: 'drag-drop', paths: ['/x'] });
    expect(heard).toEqual([]);
  });

  it('leaves a page outside the program without drops and without an error', async () => {
    removeFakeBridge();
    const stop = onDragDrop(() => undefined);
    await flush();
    expect(stop).not.toThrow();
  });
});

describe('droppedPath', () => {
  it.each<[string, DragDropEvent, string | null]>([
    ['the first path of a drop', { type: 'drag-drop', paths: ['/a b/x.png', '/y.png'] }, '/a b/x.png'],
    ['nothing on enter', { type: 'drag-enter', paths: ['/x.png'] }, null],
    ['nothing for a drop without paths', { type: 'drag-drop' }, null],
    ['nothing for an empty first path', { type: 'drag-drop', paths: [''] }, null],
  ])('gives %s', (_name, event, expected) => {
    expect(droppedPath(event)).toBe(expected);
  });
});
