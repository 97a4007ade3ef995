import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import { MarkdownView } from './MarkdownView';

// The renderer's output compared as markup: exactly these elements, classes and texts.
const html = (text: string) => renderToStaticMarkup(<MarkdownView text={text} />);
const md = (inner: string) => `<div class="md">${inner}</div>`;
const p = (inner: string) => `<p class="md-p">${inner}</p>`;
const link = (href: string, inner: string) => `<a href="${href}" target="_blank" rel="noopener noreferrer">${inner}</a>`;
const code = (lang: string, body: string) =>
  `<div class="md-pre"><div class="md-pre-head"><span class="md-pre-lang">${lang}</span>` +
  `<button type="button" class="md-copy">复制</button></div><pre class="md-pre-body">${body}</pre></div>`;
const quotes = (levels: number, inner: string) => '<blockquote class="md-quote">'.repeat(levels) + inner + '</blockquote>'.repeat(levels);

describe('MarkdownView never lets markup or script through', () => {
  it.each([
    ['a script tag', '<script>alert(1)</script>', p('&lt;script&gt;alert(1)&lt;/script&gt;')],
    ['an event-handler attribute', '<img src=x onerror="alert(1)">', p('&lt;img src=x onerror=&quot;alert(1)&quot;&gt;')],
    ['markup in a heading', '# <b onclick="x()">hi</b>', '<h1 class="md-h">&lt;b onclick=&quot;x()&quot;&gt;hi&lt;/b&gt;</h1>'],
    ['a javascript: link', '[click me](javascript:alert(1))', p('click me')],
    ['a javascript: link in capitals', '[go](JavaScript:alert(1))', p('go')],
    ['a javascript: link without a label', '[](javascript:alert(1))', p('[](javascript:alert(1))')],
    ['a data: link', '[x](data:text/html,<script>alert(1)</script>)', p('x')],
    ['a relative link', '[home](/etc/passwd)', p('home')],
    ['a quote in a safe URL', '[a](https://x.y/"onmouseover="alert(1))', p(link('https://x.y/&quot;onmouseover=&quot;alert(1)', 'a'))],
    ['markup in a link label', '[<b>x</b>](https://a.b)', p(link('https://a.b', '&lt;b&gt;x&lt;/b&gt;'))],
    ['a javascript: image', '![pic](javascript:alert(1))', p('pic')],
    ['a javascript: image without a label', '![](javascript:alert(1))', p('javascript:alert(1)')],
    ['markup in a code block', '```html\n<script>x</script>\n```', code('html', '&lt;script&gt;x&lt;/script&gt;')],
  ])('%s comes out as text', (_, text, inner) => {
    expect(html(text)).toBe(md(inner));
  });
});

describe('MarkdownView links', () => {
  it.each([
    ['http', '[a](http://e.com/x)', p(link('http://e.com/x', 'a'))],
    ['https with a title after the URL', '[a](https://e.com/x "Title")', p(link('https://e.com/x', 'a'))],
    ['mailto in any case', '[mail](MAILTO:me@e.com)', p(link('MAILTO:me@e.com', 'mail'))],
    ['angle brackets', '[a](<https://e.com/a>)', p(link('https://e.com/a', 'a'))],
    ['nested parentheses', '[w](https://e.com/Foo_(bar))', p(link('https://e.com/Foo_(bar)', 'w'))],
    ['nested brackets and marks in the label', '[see [**this**]](https://e.com)', p(link('https://e.com', 'see [<strong>this</strong>]'))],
    ['a line break inside', '[a\nb](https://e.com)', p('[a<br/>b](https://e.com)')],
    ['no destination', '[a] (https://e.com)', p('[a] (https://e.com)')],
    ['an image as a link', '![a cat](https://e.com/cat.png)', p(link('https://e.com/cat.png', 'a cat'))],
    ['an image without a label', '![ ](https://e.com/cat.png)', p(link('https://e.com/cat.png', 'https://e.com/cat.png'))],
    ['an image label is not parsed', '![**b**](https://e.com/b.png)', p(link('https://e.com/b.png', '**b**'))],
    ['an exclamation mark alone', 'wow! [x]', p('wow! [x]')],
  ])('%s', (_, text, inner) => {
    expect(html(text)).toBe(md(inner));
  });
});

describe('MarkdownView blocks', () => {
  it.each([
    ['nothing at all', '', ''],
    ['blank lines only', ' \n\t\n', ''],
    ['headings of each level', '# a\n###### f', md('<h1 class="md-h">a</h1><h6 class="md-h">f</h6>')],
    ['a closing run of "#" after a blank', '### Title ###', md('<h3 class="md-h">Title</h3>')],
    ['"#" joined to the text', '#Title', md(p('#Title'))],
    ['seven "#"', '####### x', md(p('####### x'))],
    ['"#" at the end of a word', '## C#', md('<h2 class="md-h">C#</h2>')],
    ['thematic breaks', '***\n- - -\n_ _ _', md('<hr class="md-hr"/><hr class="md-hr"/><hr class="md-hr"/>')],
    ['a quote of two lines', '> a\n>b', md(quotes(1, p('a<br/>b')))],
    ['a paragraph with a hard line break', 'one\ntwo\n\nthree', md(p('one<br/>two') + p('three'))],
    ['a heading interrupting a paragraph', 'text\n# H', md(p('text') + '<h1 class="md-h">H</h1>')],
    ['CR LF line endings', 'a\r\nb\r\n\r\nc', md(p('a<br/>b') + p('c'))],
    ['lone CR line endings', 'a\rb\r\rc', md(p('a<br/>b') + p('c'))],
  ])('%s', (_, text, expected) => {
    expect(html(text)).toBe(expected);
  });
});

describe('MarkdownView code', () => {
  it.each([
    ['a fence with its language', '```ts\nconst a = 1;\n  indented\n```\nafter', code('ts', 'const a = 1;\n  indented') + p('after')],
    ['a fence without a language', '~~~\nx\n~~~', code('代码', 'x')],
    ['an unclosed fence takes the rest', '```py\nx = 1\n\n# not a heading', code('py', 'x = 1\n\n# not a heading')],
    ['a shorter run does not close', '````\n```\n````', code('代码', '```')],
    ['the other mark does not close', '```\n~~~\n```', code('代码', '~~~')],
    ['a fence interrupts a paragraph', 'see:\n```\nx\n```', p('see:') + code('代码', 'x')],
    ['inline code keeps marks and blanks', '`*a*` and `` b ` c ``', p('<code class="md-code">*a*</code> and <code class="md-code"> b ` c </code>')],
    ['an unmatched run is text', 'a ```x` y', p('a ```x` y')],
  ])('%s', (_, text, inner) => {
    expect(html(text)).toBe(md(inner));
  });
});

describe('MarkdownView emphasis', () => {
  it.each([
    ['single asterisks', 'a *word* b', p('a <em>word</em> b')],
    ['double asterisks and underscores', '**x** __y__', p('<strong>x</strong> <strong>y</strong>')],
    ['a word joined by underscores', 'snake_case_name', p('snake_case_name')],
    ['underscores after CJK', '中文_x_', p('中文_x_')],
    ['single tildes', '~word~', p('~word~')],
    ['double tildes', '~~word~~', p('<del>word</del>')],
    ['empty strike-through', 'a ~~~~ b', p('a ~~~~ b')],
    ['an escaped mark', '\\*not\\* \\[x\\](https://e.com)', p('*not* [x](https://e.com)')],
    ['a closer inside code is skipped', '*a `*` b*', p('<em>a <code class="md-code">*</code> b</em>')],
    ['no closer', 'a * b', p('a * b')],
    ['nested marks', '**bold _it_ ~~gone~~**', p('<strong>bold <em>it</em> <del>gone</del></strong>')],
  ])('%s', (_, text, inner) => {
    expect(html(text)).toBe(md(inner));
  });
});

describe('MarkdownView tables', () => {
  it('aligns each column by its separator cell and pads short rows', () => {
    const text = '| Name | Mid | Right | Left |\n|---|:-:|--:|:--|\n| a | **b** | c |\n| d | e | f | g | extra';
    const cell = (tag: string, align: string | null, inner: string) =>
      `<${tag}${align ? ` style="text-align:${align}"` : ''}>${inner}</${tag}>`;
    const aligns = [null, 'center', 'right', 'left'];
    const row = (tag: string, cells: string[]) => `<tr>${cells.map((c, i) => cell(tag, aligns[i], c)).join('')}</tr>`;
    expect(html(text)).toBe(
      md(
        '<div class="md-table-wrap"><table class="md-table">' +
          `<thead>${row('th', ['Name', 'Mid', 'Right', 'Left'])}</thead>` +
          `<tbody>${row('td', ['a', '<strong>b</strong>', 'c', ''])}${row('td', ['d', 'e', 'f', 'g'])}</tbody>` +
          '</table></div>',
      ),
    );
  });

  it.each([
    ['two cells over a centred second column', 'a | b\n--- | :---:', [null, 'center']],
    ['only colons at the start', '|a|b|c|\n|:-|-|:-|', ['left', null, 'left']],
  ])('%s', (_, text, aligns) => {
    const out = html(text);
    expect(out).toContain('<table class="md-table">');
    expect(Array.from(out.matchAll(/<th( style="text-align:(\w+)")?>/g), (m) => m[2] ?? null)).toEqual(aligns);
  });

  it('keeps an escaped pipe as text of one cell', () => {
    expect(html('| a \\| b | c |\n|-|-|')).toContain('<th>a | b</th><th>c</th>');
  });

  it.each([
    ['two head cells over three separator cells', '| a | b |\n|---|---|---|', p('| a | b |<br/>|---|---|---|')],
    ['a separator without a pipe', 'a | b\n---', p('a | b') + '<hr class="md-hr"/>'],
  ])('%s is no table', (_, text, inner) => {
    expect(html(text)).toBe(md(inner));
  });

  it('ends the rows at a blank line or a line without a pipe', () => {
    const out = html('a|b\n-|-\n1|2\nplain\n\nnext');
    expect(out.match(/<tr>/g)).toHaveLength(2);
    expect(out).toContain('</table></div>' + p('plain') + p('next'));
  });

  it('lets a table interrupt a paragraph', () => {
    expect(html('intro\na|b\n-|-')).toMatch(/^<div class="md"><p class="md-p">intro<\/p><div class="md-table-wrap">/);
  });
});

describe('MarkdownView lists', () => {
  const ul = (...items: string[]) => `<ul class="md-ul">${items.join('')}</ul>`;
  const li = (inner: string) => `<li>${inner}</li>`;
  it.each([
    ['a bullet list', '- a\n* b\n+ c', ul(li(p('a')), li(p('b')), li(p('c')))],
    ['an ordered list with ")"', '1) one\n2) two', `<ol class="md-ol">${li(p('one'))}${li(p('two'))}</ol>`],
    ['an ordered list starting at 3', '3. c\n4. d', `<ol class="md-ol" start="3">${li(p('c'))}${li(p('d'))}</ol>`],
    [
      'task items',
      '- [x] done\n- [ ] open\n- [X]\tbig\n- plain',
      ul(
        `<li class="md-task is-done"><span class="md-box on" aria-hidden="true"></span><span class="md-task-text">${p('done')}</span></li>`,
        `<li class="md-task"><span class="md-box" aria-hidden="true"></span><span class="md-task-text">${p('open')}</span></li>`,
        `<li class="md-task is-done"><span class="md-box on" aria-hidden="true"></span><span class="md-task-text">${p('big')}</span></li>`,
        li(p('plain')),
      ),
    ],
    ['a nested list', '- a\n  - b\n    - c\n- d', ul(li(p('a') + ul(li(p('b') + ul(li(p('c')))))), li(p('d')))],
    ['a blank line inside an item', '- a\n\n  more\n- b', ul(li(p('a') + p('more')), li(p('b')))],
    ['a blank line before the next marker', '- a\n\n- b', ul(li(p('a'))) + ul(li(p('b')))],
    ['a marker of the other kind', '- a\n1. b', ul(li(p('a'))) + `<ol class="md-ol">${li(p('b'))}</ol>`],
    ['a continuation line', '- a\n  b\nc', ul(li(p('a<br/>b'))) + p('c')],
    ['a code block in an item', '1. run:\n   ```sh\n   ls\n   ```', `<ol class="md-ol">${li(p('run:') + code('sh', 'ls'))}</ol>`],
    ['four spaces of indent is no list', '    - a', p('    - a')],
    ['spaced asterisks are a break', '* * *', '<hr class="md-hr"/>'],
    ['a list interrupts a paragraph', 'steps:\n- a', p('steps:') + ul(li(p('a')))],
    ['an empty item', '-\n- b', ul('<li></li>', li(p('b')))],
  ])('%s', (_, text, inner) => {
    expect(html(text)).toBe(md(inner));
  });
});

describe('MarkdownView cuts nesting at depth 8', () => {
  it('renders marks inside eight levels of quotes', () => {
    expect(html(`${'>'.repeat(8)} **x**`)).toBe(md(quotes(8, p('<strong>x</strong>'))));
  });

  it('shows nine levels of quotes as one plain paragraph at the innermost level', () => {
    expect(html(`${'>'.repeat(9)} **x** [a](https://e.com)`)).toBe(md(quotes(9, p('**x** [a](https://e.com)'))));
  });

  it('keeps deeper quote marks as text', () => {
    expect(html(`${'> '.repeat(12)}x\n${'> '.repeat(12)}y`)).toBe(md(quotes(9, p('&gt; &gt; &gt; x\n&gt; &gt; &gt; y'))));
  });

  it('shows the ninth level of nested lists as text', () => {
    const text = Array.from({ length: 10 }, (_, level) => `${'  '.repeat(level)}- ${level}`).join('\n');
    // The items of the ninth list lie beyond the limit: the rest is one plain paragraph.
    let inner = `<ul class="md-ul"><li>${p('8\n- 9')}</li></ul>`;
    for (let level = 7; level >= 0; level -= 1) inner = `<ul class="md-ul"><li>${p(String(level))}${inner}</li></ul>`;
    expect(html(text)).toBe(md(inner));
  });

  it('stops nested link labels after nine links', () => {
    const text = '['.repeat(12) + 'x' + '](https://e.com)'.repeat(12);
    const rest = '['.repeat(3) + 'x' + '](https://e.com)'.repeat(3);
    const expected = '<a href="https://e.com" target="_blank" rel="noopener noreferrer">'.repeat(9) + rest + '</a>'.repeat(9);
    expect(html(text)).toBe(md(p(expected)));
  });
});
