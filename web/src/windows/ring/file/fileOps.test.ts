import { describe, expect, it } from 'vitest';
import { findTool } from '../../../tools/registry';
import { acceptedOps, buildFileOps, fileKindKey, fileOps, opsInCategory, type ProbedFile } from './fileOps';

const file = (name: string, ext: string, isText: boolean): ProbedFile => ({ path: `/home/me/${name}`, name, size: 10, ext, isText });
const ids = (f: ProbedFile, targets: string[]) => acceptedOps(f, targets).map((op) => op.id);

const textOps = ['count', 'dedupe', 'trim', 'upper', 'lower', 'replace', 'json', 'base64', 'url'];

describe('the file operations', () => {
  it('are the eighteen of the ring in ring order, each with its tool', () => {
    expect(fileOps.map((op) => `${op.id}:${op.tool.id}:${op.kind}`)).toEqual([
      'ocr:ocr:instant',
      'qr:qrcode:instant',
      'compress:image-compress:instant',
      'resize:image-resize:panel',
      'count:word-count:instant',
      'dedupe:dedupe:instant',
      'trim:trim:instant',
      'upper:case:instant',
      'lower:case:instant',
      'replace:replace:panel',
      'json:json:instant',
      'base64:base64:instant',
      'url:url:instant',
      'hash:file-hash:instant',
      'rename:rename:panel',
      'convert:convert:convert',
      'unzip:unzip:instant',
      'gif2mp4:gif2mp4:instant',
    ]);
  });

  it('leave out an operation whose tool is not in the registry', () => {
    const ops = buildFileOps((id) => (id === 'case' ? undefined : findTool(id)));
    expect(ops.map((op) => op.id)).not.toContain('upper');
    expect(ops.map((op) => op.id)).not.toContain('lower');
    expect(ops).toHaveLength(16);
  });

  it.each([
    { what: 'a PNG, formats listing png', f: file('photo.png', 'png', false), targets: ['jpg', 'webp'], want: ['ocr', 'qr', 'compress', 'resize', 'hash', 'rename', 'convert'] },
    { what: 'a PNG, formats list absent', f: file('photo.png', 'png', false), targets: [], want: ['ocr', 'qr', 'compress', 'resize', 'hash', 'rename'] },
    { what: 'a text file', f: file('notes.txt', 'txt', true), targets: [], want: [...textOps, 'hash', 'rename'] },
    { what: 'a text file without an extension', f: file('README', '', true), targets: [], want: [...textOps, 'hash', 'rename'] },
    { what: 'a .zip', f: file('pack.zip', 'zip', false), targets: ['7z'], want: ['hash', 'rename', 'convert', 'unzip'] },
    { what: 'a .tgz', f: file('logs.tgz', 'tgz', false), targets: [], want: ['hash', 'rename', 'unzip'] },
    { what: 'a .gif', f: file('cat.gif', 'gif', false), targets: [], want: ['ocr', 'qr', 'compress', 'resize', 'hash', 'rename', 'gif2mp4'] },
    { what: 'a binary with conversion targets', f: file('report.docx', 'docx', false), targets: ['pdf'], want: ['hash', 'rename', 'convert'] },
    { what: 'a binary without conversion targets', f: file('blob.bin', 'bin', false), targets: [], want: ['hash', 'rename'] },
    { what: 'an image whose bytes look like text', f: file('icon.ico', 'ico', true), targets: [], want: ['ocr', 'qr', 'compress', 'resize', ...textOps, 'hash', 'rename'] },
  ])('offer $what: $want', ({ f, targets, want }) => {
    expect(ids(f, targets)).toEqual(want);
  });

  it.each([
    { category: '图片处理', want: ['ocr', 'qr', 'compress', 'resize'] },
    { category: '文件处理', want: ['hash', 'rename', 'convert'] },
    { category: '文字处理', want: [] },
    { category: '办公辅助', want: [] },
  ])('sort a PNG offered conversion into $category: $want', ({ category, want }) => {
    const accepted = acceptedOps(file('photo.png', 'png', false), ['jpg']);
    expect(opsInCategory(accepted, category).map((op) => op.id)).toEqual(want);
  });

  it('put the text operations of a text file into the text and encoding categories', () => {
    const accepted = acceptedOps(file('notes.txt', 'txt', true), []);
    expect(opsInCategory(accepted, '文字处理').map((op) => op.id)).toEqual(['count', 'dedupe', 'trim', 'upper', 'lower', 'replace']);
    expect(opsInCategory(accepted, '编码工具').map((op) => op.id)).toEqual(['json', 'base64', 'url']);
    expect(opsInCategory(accepted, '图片处理')).toEqual([]);
  });

  it.each([
    { f: file('a.png', 'png', false), kind: 'shell.file.kind.image' },
    { f: file('a.JPEG', 'jpeg', true), kind: 'shell.file.kind.image' },
    { f: file('a.txt', 'txt', true), kind: 'shell.file.kind.text' },
    { f: file('a.bin', 'bin', false), kind: 'shell.file.kind.binary' },
  ])('name $f.name a kind of $kind', ({ f, kind }) => {
    expect(fileKindKey(f)).toBe(kind);
  });
});
