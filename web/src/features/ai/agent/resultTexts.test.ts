import { describe, expect, it } from 'vitest';
import { parseEngineOutput, summarizeEngineResult } from './engine';
import { checkText, scanText, visionText } from './resultTexts';

describe('engine answers', () => {
  it.each([
    { case: 'an object', output: '{"ok":true,"n":1}', answer: { ok: true, n: 1 } },
    { case: 'an array, unchanged', output: '[1,{"a":2}]', answer: [1, { a: 2 }] },
    { case: 'a number', output: '42', answer: { ok: false, value: 42 } },
    { case: 'null', output: 'null', answer: { ok: false, value: null } },
    { case: 'text that is no JSON, cut to 2000 characters', output: `[echo]${'界'.repeat(2100)}`, answer: { ok: false, raw: `[echo]${'界'.repeat(1994)}` } },
  ])('reads $case', ({ output, answer }) => {
    expect(parseEngineOutput(output)).toEqual(answer);
  });

  it.each([
    { answer: { ok: false, code: 'E1', error: 'bad', message: '', hint: 'retry', extra: 1 }, summary: 'E1 · bad · retry' },
    { answer: { ok: false, error: { nested: true }, message: 'only me' }, summary: 'only me' },
    { answer: { ok: false, value: 42 }, summary: '{"ok":false,"value":42}' },
    { answer: [1, 2], summary: '[1,2]' },
    { answer: { ok: true, text: 'x'.repeat(700) }, summary: `{"ok":true,"text":"${'x'.repeat(581)}` },
  ])('summarises $summary', ({ answer, summary }) => {
    expect(summarizeEngineResult(answer)).toBe(summary);
  });
});

const candidate = (id: number, text = '') => ({ id, channel: 'uia', kind: 'button', text, screen: { cx: 10 + id, cy: 20, w: 30, h: 12 } });

describe('the scan text', () => {
  it('lists the candidates and stays quiet about a good scan', () => {
    const answer = {
      ok: true,
      window: { title: '记事本', hwnd: 101, frame: { x: 0, y: 10, w: 800, h: 600 } },
      capability: { uiaUsable: true, uiaNodes: 42, ocrWords: 3, tableDetected: true },
      candidates: [candidate(1, '保存'), ...Array.from({ length: 19 }, (_, i) => candidate(i + 2))],
    };
    const lines = scanText(answer).split('\n');
    expect(lines.slice(0, 5)).toEqual([
      '窗口：记事本（hwnd=101，800x600 @ 0,10）',
      '能力：uia=可用（42 节点） ocr=3 词 表格=有',
      '候选 20 个（点击只用 #id）',
      '  #1 uia/button "保存" 中心=(11,20) 30x12',
      '  #2 uia/button 中心=(12,20) 30x12',
    ]);
    expect(lines).toHaveLength(23);
  });

  it('shows the first 80 candidates and counts the rest', () => {
    const text = scanText({ ok: true, capability: { uiaUsable: true }, candidates: Array.from({ length: 83 }, (_, i) => candidate(i)) });
    const lines = text.split('\n');
    expect(lines).toHaveLength(3 + 80 + 1);
    expect(lines[83]).toBe('  …还有 3 个候选');
  });

  it.each([
    { case: 'no candidates', capability: {}, n: 0, warnings: '一个候选都没有；UIA 不可用且只有 0 个候选' },
    { case: 'few candidates without UIA and few words', capability: { uiaUsable: false, ocrWords: 4 }, n: 7, warnings: 'UIA 不可用且只有 7 个候选；OCR 只认出 4 个词' },
    { case: 'few words, UIA fine', capability: { uiaUsable: true, ocrWords: 9 }, n: 19, warnings: 'OCR 只认出 9 个词' },
  ])('warns of $case', ({ capability, n, warnings }) => {
    const text = scanText({ ok: true, capability, candidates: Array.from({ length: n }, (_, i) => candidate(i)) });
    expect(text.endsWith(`\n⚠ 扫描质量差（${warnings}）。候选里没有你要点的东西时，别重扫也别猜坐标，直接用 computer_vision 逐格定位。`)).toBe(true);
  });

  it('writes absent fields as empty texts', () => {
    expect(scanText({ ok: true, capability: { uiaUsable: true, ocrWords: '3' }, candidates: Array.from({ length: 8 }, (_, i) => candidate(i)) }).split('\n')[0]).toBe(
      '窗口：（hwnd=，x @ ,）',
    );
  });
});

describe('the vision and check texts', () => {
  it.each([
    {
      answer: { ok: true, level: 1, cols: 3, rows: 3, cells: [1, 2, 3] },
      last: '选好格子后：继续放大传 path="编号"；够准了 computer_act {x,y}',
    },
    {
      answer: { ok: true, level: 2, cols: 3, rows: 3, cells: 'many', path: '7' },
      last: '当前路径 7：更准就传 path="7.<编号>"，够准了就 computer_act {x,y}',
    },
  ])('vision at level $answer.level', ({ answer, last }) => {
    const lines = visionText(answer).split('\n');
    expect(lines[0]).toBe(`第 ${answer.level} 级：3 列 × 3 行，共 ${Array.isArray(answer.cells) ? 3 : 0} 格`);
    expect(lines[1]).toBe('每格左上角印着 #编号、x,y WxH 和中心点（都是屏幕绝对坐标）。坐标一律读图上的数字，不要目测像素。');
    expect(lines[2]).toBe(last);
  });

  it.each([
    { answer: { ok: true }, text: '坐标 (1.5, -2)：在窗口内=是，被遮挡=否' },
    {
      answer: { ok: true, inside: false, covered: true, coveredBy: '终端', candidate: { id: 7, text: '确定' } },
      text: '坐标 (1.5, -2)：在窗口内=否，被遮挡=是（终端）\n命中候选 #7 确定 → 直接 computer_act {id} 更稳',
    },
  ])('check: $text', ({ answer, text }) => {
    expect(checkText(answer, 1.5, -2)).toBe(text);
  });
});
