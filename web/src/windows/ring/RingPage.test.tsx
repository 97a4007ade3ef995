import { act, useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang, startLang } from '../../host/lang';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../testing/fakeBridge';
import { cleanup, click, render, settle, textOf } from '../../testing/render';
import { waitUntil } from '../../testing/waitUntil';
import { takePendingFile, takePendingText } from '../../tools/handoff';
import type { ToolPanels } from '../../tools/panels';
import type { FileRingServices } from './file/services';
import type { FileRingProps } from './file/FileRing';
import { RingPage } from './RingPage';
import { ringPoint } from './ringGeometry';

// The file mode is its own component; here only what the page hands it matters.
const fileRing = vi.hoisted(() => ({ props: null as FileRingProps | null }));
vi.mock('./file/FileRing', () => ({
  FileRing: (props: FileRingProps) => {
    fileRing.props = props;
    return <div className="fake-file-ring">{props.path}</div>;
  },
}));

interface Status {
  visible: boolean;
  mode: string;
  seq: number;
  file_seq: number;
  file_path: string | null;
  hotkey: string | null;
  hotkey_error: string | null;
}

let bridge: FakeBridge;
let status: Status;
let clipboard: string;

function PanelShowingHandoff() {
  const [given] = useState(() => ({ text: takePendingText(), file: takePendingFile() }));
  return <div className="fake-panel" data-text={given.text} data-file={given.file} />;
}

const panels: Partial<ToolPanels> = { case: PanelShowingHandoff, trim: PanelShowingHandoff, replace: PanelShowingHandoff };
const services = {} as FileRingServices;

beforeEach(() => {
  // Only the status poll's clock: the test runner's own time-outs keep the real timers.
  vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
  fileRing.props = null;
  status = { visible: true, mode: 'ring', seq: 1, file_seq: 0, file_path: null, hotkey: 'Ctrl+Backquote', hotkey_error: null };
  clipboard = 'first clip';
  bridge = installFakeBridge()
    .answer('set_lang', null)
    .respond('ring_status', () => ({ ...status }))
    .respond('ring_clipboard', () => clipboard)
    .answer('ring_instant_tools', ['dedupe', 'trim', 'json', 'base64', 'url', 'password'])
    .answer('ring_file_mode', null)
    .answer('ring_open_panel', null)
    .answer('ring_back', null)
    .answer('ring_hide', null);
  startLang();
  setLang('en');
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.useRealTimers();
  document.documentElement.classList.remove('zmr-leaving');
});

async function mountPage() {
  const rendered = render(<RingPage panels={panels} fileServices={services} />);
  await settle();
  return rendered.container;
}

const page = (root: HTMLElement) => root.querySelector<HTMLElement>('.zmr-page')!;
const centre = (root: HTMLElement) => textOf(root.querySelector('.zmr-center'));
const toolSector = (root: HTMLElement, id: string) => root.querySelector(`.zmr-seg.inner[data-tool="${id}"]`);
const categorySector = (root: HTMLElement, name: string) => root.querySelector(`.zmr-seg.outer[data-category="${name}"]`)!;

function hover(element: Element | null) {
  if (!element) throw new Error('nothing to hover');
  act(() => {
    element.dispatchEvent(new MouseEvent('mouseover', { bubbles: true, relatedTarget: document.body }));
  });
}

function pressEscape() {
  act(() => {
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
  });
}

/** A new showing as the backend makes it: seq grows, then ring://shown arrives. */
async function showAgain(change: Partial<Status> = {}) {
  status = { ...status, seq: status.seq + 1, ...change };
  act(() => bridge.fire('ring://shown', null));
  await settle();
}

function dragEvent(payload: unknown) {
  act(() => bridge.fire('shell://drag-drop', payload));
}

/** Gives the drawing a real box, 460 x 460 at the window's corner (jsdom lays nothing out). */
function layOutDrawing(root: HTMLElement) {
  const svg = root.querySelector('.zmr-svg')!;
  svg.getBoundingClientRect = () => ({ left: 0, top: 0, width: 460, height: 460, right: 460, bottom: 460, x: 0, y: 0, toJSON: () => ({}) });
}

async function openCasePanel(root: HTMLElement) {
  hover(categorySector(root, '文字处理'));
  click(root.querySelector('.zmr-seg.inner[data-tool="case"]'));
  await settle();
}

describe('following the backend', () => {
  it('takes the first answer as a showing and loads the clipboard', async () => {
    const root = await mountPage();
    expect(page(root).dataset.seq).toBe('1');
    expect(page(root).dataset.view).toBe('ring');
    expect(centre(root)).toContain('Tavrin');
    expect(centre(root)).toContain('first clip');
    expect(centre(root)).toContain('Click a tool to run it on the clipboard');
    // once at mount: the backend view is not the file view
    expect(bridge.callsOf('ring_file_mode')).toEqual([{ on: false }]);
  });

  it('polls every 250 ms and resets on a new seq, dropping what the last showing left', async () => {
    const root = await mountPage();
    await openCasePanel(root);
    expect(page(root).dataset.view).toBe('panel');
    const polls = bridge.callsOf('ring_status').length;
    act(() => {
      vi.advanceTimersByTime(250);
    });
    await settle();
    expect(bridge.callsOf('ring_status').length).toBe(polls + 1);
    expect(page(root).dataset.view).toBe('panel');

    clipboard = 'second clip';
    status = { ...status, seq: 2 };
    act(() => {
      vi.advanceTimersByTime(250);
    });
    await settle();
    expect(page(root).dataset.view).toBe('ring');
    expect(page(root).dataset.seq).toBe('2');
    // the selected category stays; the hover and the panel go
    expect(page(root).dataset.category).toBe('文字处理');
    expect(centre(root)).toContain('second clip');
    expect(bridge.callsOf('ring_clipboard')).toHaveLength(2);
  });

  it('resets on ring://shown at once and rebuilds the ring for each showing', async () => {
    const root = await mountPage();
    const firstRing = root.querySelector('.zmr');
    await showAgain();
    const secondRing = root.querySelector('.zmr');
    await showAgain();
    expect(page(root).dataset.seq).toBe('3');
    expect(secondRing).not.toBe(firstRing);
    expect(root.querySelector('.zmr')).not.toBe(secondRing);
  });

  it('shows the taken-hotkey line when the ring shortcut could not be registered', async () => {
    status.hotkey = null;
    status.hotkey_error = 'the key is grabbed by another client';
    const root = await mountPage();
    expect(centre(root)).toContain('The ring hotkey Ctrl+` is taken');
    expect(centre(root)).not.toContain('Click a tool to run it on the clipboard');
  });

  it('shows the clipboard as empty, and leaves the page as it was when a poll fails', async () => {
    clipboard = '';
    const root = await mountPage();
    expect(centre(root)).toContain('Clipboard is empty');
    bridge.fail('ring_status', 'no window');
    act(() => {
      vi.advanceTimersByTime(1000);
    });
    await settle();
    expect(page(root).dataset.seq).toBe('1');
    expect(centre(root)).toContain('Clipboard is empty');
  });

  it('enters file mode on a new file_seq with a path, with the selected category', async () => {
    const root = await mountPage();
    hover(categorySector(root, '编码工具'));
    status = { ...status, seq: 2, file_seq: 1, file_path: '/home/me/photo.png' };
    act(() => bridge.fire('ring://shown', null));
    await settle();
    expect(page(root).dataset.view).toBe('file');
    expect(fileRing.props).toMatchObject({ path: '/home/me/photo.png', category: '编码工具', ignored: 0, dropCat: null, services });

    // the same file_seq again changes nothing; the next showing leaves file mode
    act(() => {
      vi.advanceTimersByTime(250);
    });
    await settle();
    expect(page(root).dataset.view).toBe('file');
    await showAgain();
    expect(page(root).dataset.view).toBe('ring');
  });

  it('ignores a new file_seq without a path', async () => {
    const root = await mountPage();
    await showAgain({ file_seq: 4, file_path: null });
    expect(page(root).dataset.view).toBe('ring');
  });
});

describe('drops', () => {
  const bottomOfTheRing = ringPoint(197, 90);

  it.each([
    {
      what: 'three files on the empty middle: the selected category, two ignored',
      paths: ['/a.txt', '/b.txt', '/c.txt'],
      position: { x: 230, y: 230 },
      dpr: 1,
      file: { path: '/a.txt', category: '文字处理', ignored: 2 },
    },
    {
      what: 'one file on a category at 150 %',
      paths: ['/pic.png'],
      position: { x: bottomOfTheRing.x * 1.5, y: bottomOfTheRing.y * 1.5 },
      dpr: 1.5,
      file: { path: '/pic.png', category: '图片处理', ignored: 0 },
    },
    { what: 'a drop without paths', paths: [], position: { x: 230, y: 230 }, dpr: 1, file: null },
  ])('$what', async ({ paths, position, dpr, file }) => {
    vi.stubGlobal('devicePixelRatio', dpr);
    try {
      const root = await mountPage();
      hover(categorySector(root, '文字处理'));
      layOutDrawing(root);
      dragEvent({ type: 'drag-drop', paths, position });
      if (file) {
        expect(page(root).dataset.view).toBe('file');
        expect(fileRing.props).toMatchObject(file);
      } else {
        expect(page(root).dataset.view).toBe('ring');
      }
    } finally {
      vi.unstubAllGlobals();
    }
  });

  it('are ignored while a panel is shown', async () => {
    const root = await mountPage();
    await openCasePanel(root);
    dragEvent({ type: 'drag-drop', paths: ['/a.txt'], position: { x: 230, y: 230 } });
    expect(page(root).dataset.view).toBe('panel');
    expect(fileRing.props).toBeNull();
  });

  it('mark the category under the pointer while dragging, and keep it between categories', async () => {
    const root = await mountPage();
    layOutDrawing(root);
    const marked = () => Array.from(root.querySelectorAll('.zmr-seg.outer.drop'), (sector) => sector.getAttribute('data-category'));
    const top = ringPoint(197, -90);
    dragEvent({ type: 'drag-over', position: top });
    expect(marked()).toEqual(['办公辅助']);
    dragEvent({ type: 'drag-over', position: { x: 230, y: 230 } });
    expect(marked()).toEqual(['办公辅助']);
    dragEvent({ type: 'drag-leave' });
    expect(marked()).toEqual([]);
  });
});

describe('tools', () => {
  it('runs an instant tool on the clipboard and shows the result', async () => {
    bridge.answer('ring_instant', { ok: true, message: 'Done, written back to the clipboard', input: ' a ', output: 'a\nb', wrote: true });
    const root = await mountPage();
    hover(categorySector(root, '文字处理'));
    click(toolSector(root, 'trim'));
    await settle();
    expect(bridge.callsOf('ring_instant')).toEqual([{ toolId: 'trim' }]);
    expect(textOf(root.querySelector('.zmr-msg.ok'))).toBe('Done, written back to the clipboard');
    expect(textOf(root.querySelector('.zmr-out'))).toBe('a\nb');
    expect(bridge.callsOf('ring_open_panel')).toEqual([]);

    // the result's panel gets the new clipboard text
    click(Array.from(root.querySelectorAll('.zmr-center button')).find((button) => textOf(button) === 'Open panel')!);
    expect(root.querySelector<HTMLElement>('.fake-panel')?.dataset.text).toBe('a\nb');
  });

  it('shows a failed instant call as an error result', async () => {
    bridge.fail('ring_instant', 'command ring_instant missing required key toolId');
    const root = await mountPage();
    hover(categorySector(root, '编码工具'));
    click(toolSector(root, 'json'));
    await settle();
    expect(textOf(root.querySelector('.zmr-msg.err'))).toBe('command ring_instant missing required key toolId');
    expect(root.querySelector('.zmr-out')).toBeNull();
  });

  it('drops an instant answer that arrives after the next showing', async () => {
    let answer: (value: unknown) => void = () => undefined;
    bridge.respond('ring_instant', () => new Promise((resolve) => (answer = resolve)));
    const root = await mountPage();
    hover(categorySector(root, '编码工具'));
    click(toolSector(root, 'json'));
    await showAgain();
    answer({ ok: true, message: 'late', input: '', output: 'x', wrote: true });
    await settle();
    expect(root.querySelector('.zmr-msg')).toBeNull();
    expect(centre(root)).toContain('first clip');
  });

  it('opens the panel of a tool that needs parameters, handing it the clipboard', async () => {
    const root = await mountPage();
    await openCasePanel(root);
    expect(bridge.callsOf('ring_instant')).toEqual([]);
    expect(bridge.callsOf('ring_open_panel')).toEqual([{ width: 680, height: 540 }]);
    expect(root.querySelector<HTMLElement>('.fake-panel')?.dataset.text).toBe('first clip');
    expect(textOf(root.querySelector('.zmr-panel-name'))).toBe('Case Converter');
    expect(textOf(root.querySelector('.zmr-panel-where'))).toBe('Runs locally · offline');
  });

  it('says so when a tool has no panel', async () => {
    const root = await mountPage();
    hover(categorySector(root, '效率生活'));
    click(toolSector(root, 'calc'));
    expect(textOf(root.querySelector('.zmr-panel'))).toContain('This tool has no panel yet');
  });

  it('shows the hovered tool and category in the centre', async () => {
    const root = await mountPage();
    hover(categorySector(root, '编码工具'));
    expect(centre(root)).toBe('Encoding Tools6 tools');
    hover(toolSector(root, 'base64'));
    expect(centre(root)).toBe('Base64 CodecConvert text to and from Base64Click to run on the clipboard');
    hover(toolSector(root, 'color'));
    expect(centre(root)).toContain('Click to open the panel');
  });

  it('names every sector in full in its tooltip, whatever its label shows', async () => {
    const root = await mountPage();
    const tooltip = (sector: Element | null) => textOf(sector?.querySelector('title') ?? null);
    expect(tooltip(categorySector(root, '文字处理'))).toBe('Text Processing');
    hover(categorySector(root, '办公辅助'));
    expect(tooltip(toolSector(root, 'color-picker'))).toBe('Screen Color Picker');
  });
});

describe('leaving and going back', () => {
  it('Escape backs out of the panel, then leaves: the fade first, then ring_hide', async () => {
    const root = await mountPage();
    await openCasePanel(root);
    pressEscape();
    expect(page(root).dataset.view).toBe('ring');
    expect(bridge.callsOf('ring_back')).toHaveLength(1);
    expect(document.documentElement.classList.contains('zmr-leaving')).toBe(false);

    pressEscape();
    expect(document.documentElement.classList.contains('zmr-leaving')).toBe(true);
    expect(bridge.callsOf('ring_hide')).toHaveLength(0);
    await waitUntil(() => bridge.callsOf('ring_hide').length === 1, 'ring_hide after the fade');

    // the next showing plays the ring in again
    await showAgain();
    expect(document.documentElement.classList.contains('zmr-leaving')).toBe(false);
  });

  it('the panel bar goes back and closes', async () => {
    const root = await mountPage();
    await openCasePanel(root);
    click(root.querySelector('.zmr-panel-back'));
    expect(page(root).dataset.view).toBe('ring');
    await openCasePanel(root);
    click(root.querySelector('[aria-label="Close"]'));
    expect(document.documentElement.classList.contains('zmr-leaving')).toBe(true);
  });
});

describe('file mode', () => {
  async function holdFile(root: HTMLElement, path: string) {
    layOutDrawing(root);
    dragEvent({ type: 'drag-drop', paths: [path], position: { x: 230, y: 230 } });
    await settle();
  }

  it('keeps the backend in file mode while busy', async () => {
    const root = await mountPage();
    await holdFile(root, '/a.zip');
    act(() => fileRing.props!.onBusy(true));
    await settle();
    act(() => fileRing.props!.onBusy(false));
    await settle();
    expect(bridge.callsOf('ring_file_mode')).toEqual([{ on: false }, { on: true }, { on: false }]);
    // a new showing while busy ends it
    act(() => fileRing.props!.onBusy(true));
    await showAgain();
    expect(bridge.callsOf('ring_file_mode').at(-1)).toEqual({ on: false });
  });

  it('opens a panel with the file, and returns to the file after Back', async () => {
    const root = await mountPage();
    await holdFile(root, '/notes.txt');
    act(() => fileRing.props!.onCategory('文件处理'));
    expect(page(root).dataset.category).toBe('文件处理');
    act(() => fileRing.props!.onOpenPanel('replace'));
    expect(root.querySelector<HTMLElement>('.fake-panel')?.dataset.file).toBe('/notes.txt');
    expect(root.querySelector<HTMLElement>('.fake-panel')?.dataset.text).toBe('');
    pressEscape();
    expect(page(root).dataset.view).toBe('file');
  });

  it('closes with the leave animation', async () => {
    const root = await mountPage();
    await holdFile(root, '/notes.txt');
    act(() => fileRing.props!.onClose());
    expect(document.documentElement.classList.contains('zmr-leaving')).toBe(true);
  });
});
