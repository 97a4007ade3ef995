import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLang, startLang } from '../../../host/lang';
import { bytesToBase64 } from '../../../kit';
import { installFakeBridge, removeFakeBridge, type FakeBridge } from '../../../testing/fakeBridge';
import { cleanup, click, render, settle, textOf } from '../../../testing/render';
import { ConvertRing } from './ConvertRing';
import type { ConversionFormats, FileRingServices } from './services';

let bridge: FakeBridge;

beforeEach(() => {
  bridge = installFakeBridge().answer('set_lang', null);
  startLang();
  setLang('en');
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
});

interface Sent {
  name: string;
  target: string;
}

function services(formats: () => Promise<ConversionFormats>, convert: (sent: Sent, onStage?: (text: string) => void) => Promise<Uint8Array>): FileRingServices {
  return {
    decodeQr: () => null,
    fetchFormats: formats,
    targetsFor: (given, ext) => (given && Object.prototype.hasOwnProperty.call(given.pairs, ext) ? given.pairs[ext] : []),
    runConversion: (file, target, onStage) => convert({ name: file.name, target }, onStage),
  };
}

const listed = () => Promise.resolve<ConversionFormats>({ pairs: { docx: ['pdf', 'txt', 'odt'] } });
const button = (root: HTMLElement, name: string) => Array.from(root.querySelectorAll('button')).find((b) => textOf(b) === name) ?? null;
const target = (root: HTMLElement, ext: string) => root.querySelector(`.zmr-seg[data-target="${ext}"]`);

describe('ConvertRing', () => {
  it('lays the targets on the ring, converts on a click and saves the result beside the file', async () => {
    bridge.answer('file_info', { name: 'report.docx', size: 900 }).answer('read_file_base64', 'AAEC');
    bridge.answer('unique_path', '/docs/report.pdf').respond('write_file_base64', (args) => args.path);
    const sent: Sent[] = [];
    let finish: (bytes: Uint8Array) => void = () => undefined;
    const convert = (given: Sent, onStage?: (text: string) => void) => {
      sent.push(given);
      onStage?.('Converting on the server…');
      return new Promise<Uint8Array>((resolve) => (finish = resolve));
    };
    const onBack = vi.fn();
    const { container } = render(<ConvertRing path="/docs/report.docx" services={services(listed, convert)} onBack={onBack} onClose={() => undefined} />);
    await settle();
    expect(Array.from(container.querySelectorAll('.zmr-format'), textOf)).toEqual(['PDF', 'TXT', 'ODT']);
    expect(textOf(container.querySelector('.zmr-center'))).toBe('report.docxPick a target format on the ringThe file is uploaded to the conversion serverBack to operationsClose');
    click(target(container, 'pdf'));
    await settle();
    expect(textOf(container.querySelector('.zmr-center'))).toBe('report.docxConverting on the server…');
    expect(container.querySelector('.zmr-progress')).not.toBeNull();
    click(target(container, 'txt'));
    act(() => finish(new Uint8Array([9, 9])));
    await settle();
    expect(sent).toEqual([{ name: 'report.docx', target: 'pdf' }]);
    expect(bridge.callsOf('unique_path')).toEqual([{ dir: '/docs', name: 'report.pdf' }]);
    expect(bridge.callsOf('write_file_base64')).toEqual([{ path: '/docs/report.pdf', data: bytesToBase64(new Uint8Array([9, 9])) }]);
    expect(textOf(container.querySelector('.zmr-card-title'))).toBe('File Convert');
    expect(textOf(container.querySelector('.zmr-card-name'))).toBe('report.pdf');
    expect(textOf(container.querySelector('.zmr-card-sum'))).toBe('Converted to PDF');
    click(button(container, 'Back'));
    expect(onBack).toHaveBeenCalledTimes(1);
  });

  it.each([
    { what: 'an extension the service does not list', info: { name: 'movie.xyz', size: 1 }, error: 'The server does not handle xyz files' },
    { what: 'a name without an extension', info: { name: 'Makefile', size: 1 }, error: 'The server does not handle files without an extension' },
  ])('shows a failure card for $what', async ({ info, error }) => {
    bridge.answer('file_info', info);
    const { container } = render(<ConvertRing path={`/src/${info.name}`} services={services(listed, () => Promise.reject(new Error('unused')))} onClose={() => undefined} />);
    await settle();
    expect(textOf(container.querySelector('.zmr-card.err .zmr-card-title'))).toBe('Conversion failed');
    expect(textOf(container.querySelector('.zmr-card-sum'))).toBe(error);
    expect(textOf(container.querySelector('.zmr-card-path'))).toBe('/src');
    expect(button(container, 'Retry')).toBeNull();
  });

  it('shows the service failure without "Error:" and retries the same target', async () => {
    bridge.answer('file_info', { name: 'report.docx', size: 900 }).answer('read_file_base64', 'AAEC');
    const sent: Sent[] = [];
    const convert = (given: Sent) => {
      sent.push(given);
      return Promise.reject(new Error('The job failed on the server'));
    };
    const { container } = render(<ConvertRing path="/docs/report.docx" services={services(listed, convert)} onClose={() => undefined} />);
    await settle();
    click(target(container, 'odt'));
    await settle();
    expect(textOf(container.querySelector('.zmr-card-sum'))).toBe('The job failed on the server');
    expect(bridge.callsOf('write_file_base64')).toEqual([]);
    click(button(container, 'Retry'));
    await settle();
    expect(sent.map((s) => s.target)).toEqual(['odt', 'odt']);
  });

  it('shows an unreachable service in the failure card', async () => {
    bridge.answer('file_info', { name: 'report.docx', size: 900 });
    const { container } = render(
      <ConvertRing path="/docs/report.docx" services={services(() => Promise.reject(new Error('Failed to fetch')), () => Promise.reject(new Error('unused')))} onClose={() => undefined} />,
    );
    await settle();
    expect(textOf(container.querySelector('.zmr-card-sum'))).toBe('Failed to fetch');
  });
});
