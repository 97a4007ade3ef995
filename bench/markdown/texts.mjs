// The answers the Markdown benchmark renders, made the same way on every run.

/** Sections one after another until `chars` characters, cut there. */
function answerOf(sectionAt, chars) {
  const sections = [];
  let length = 0;
  for (let n = 1; length < chars; n += 1) {
    const section = sectionAt(n);
    sections.push(section);
    length += section.length + 1;
  }
  return sections.join('\n').slice(0, chars);
}

const codeSample = (n) =>
  [
    '```ts',
    `export async function fetchWithRetry${n}(url: string, retries = 3): Promise<Response> {`,
    '  for (let attempt = 0; ; attempt += 1) {',
    '    try {',
    '      return await fetch(url, { signal: AbortSignal.timeout(5000) });',
    '    } catch (error) {',
    '      if (attempt >= retries) throw error;',
    '      await new Promise((resolve) => setTimeout(resolve, 2 ** attempt * 100));',
    '    }',
    '  }',
    '}',
    '```',
  ].join('\n');

const prose = (n) =>
  `这一步的目的是让客户端只在**临时错误**上重试，而不是在参数校验失败时反复请求。默认的超时是 \`${n * 5}s\`，` +
  '对大多数网络环境已经足够；如果服务部署在海外，可以适当调大。修改之后记得重新加载配置，否则旧的值仍然生效。' +
  'In practice the retry loop below covers timeouts and dropped connections, while a `4xx` answer is returned at once, ' +
  `because sending the same request again would fail the same way. See the [reference](https://example.com/docs/${n}) for the full list of options.`;

/**
 * A typical long answer of exactly `chars` characters: in turn a section of prose with a bullet
 * list and code, one with steps, a table and a tip, and one with a task list, code and links.
 */
export function typicalAnswer(chars) {
  return answerOf((n) => {
    switch (n % 3) {
      case 1:
        return [
          `## ${n}. 配置重试策略`,
          '',
          prose(n),
          '',
          prose(n + 1),
          '',
          '- **超时**：单次请求的上限，超过就放弃这一次。',
          '- **重试次数**：包括第一次在内最多请求几次。',
          '- **退避**：每次重试前等待的时间，按 2 的幂增长。',
          '- **幂等**：只有幂等的请求才适合自动重试。',
          '',
          codeSample(n),
          '',
        ].join('\n');
      case 2:
        return [
          `## ${n}. 修改配置文件`,
          '',
          prose(n),
          '',
          `1. 备份 \`config-${n}.json\`，以便出错时恢复。`,
          '2. 修改 `timeout` 和 `retries` 两个字段：',
          '   - 单位是秒；',
          '   - 重试次数不要超过 5。',
          '3. 重启服务，观察日志里有没有报错。',
          '',
          '| 参数 | 说明 | 默认值 |',
          '|:--|:--|--:|',
          `| \`timeout\` | 单次请求的超时时间 | ${n * 5} |`,
          '| `retries` | 最多重试几次 | 3 |',
          '| `backoff` | 退避策略 | exponential |',
          '',
          '> **提示：** 修改前最好先在测试环境里试一遍，确认没有副作用。',
          '',
        ].join('\n');
      default:
        return [
          `### ${n}. 检查结果`,
          '',
          prose(n),
          '',
          '- [x] 已备份配置',
          '- [x] 已修改超时',
          '- [ ] 通知团队',
          '',
          codeSample(n),
          '',
          `更多背景可以参考 [这篇文章](https://example.com/blog/${n}) 和 [FAQ](https://example.com/faq#q${n})。`,
          '',
        ].join('\n');
    }
  }, chars);
}

/** An answer much denser in elements than most: every section holds a table, code, tasks, a quote and nested lists. */
export function denseAnswer(chars) {
  return answerOf(
    (n) =>
      [
        `## 第 ${n} 步：配置 \`service-${n}\``,
        '',
        `先打开 **设置** 页面，找到 *网络* 一栏，把超时改成 \`${n * 5}s\`。详细说明见 [官方文档](https://example.com/docs/${n}) ` +
          `和 [FAQ](https://example.com/faq#q${n})。This step makes sure the **client** retries _only_ on ~~every~~ transient errors, ` +
          'not on validation failures; see the notes below for the reasons.',
        'A second line of the same paragraph follows after a hard line break.',
        '',
        `1. 备份 \`config-${n}.json\``,
        '2. 修改 **timeout** 字段',
        '   - 注意单位是秒',
        '   - 不要超过 `120`',
        '3. 重启服务',
        '',
        `- [x] 已检查日志 ${n}`,
        '- [ ] 通知团队',
        '',
        '> **提示：** 修改前最好先在测试环境里试一遍，确认没有副作用。',
        '',
        '| 参数 | 说明 | 默认值 |',
        '|:--|:-:|--:|',
        `| \`timeout\` | 超时时间 | ${n * 5} |`,
        '| `retries` | 重试次数 | 3 |',
        '| `backoff` | 退避策略，见 [说明](https://example.com/backoff) | exponential |',
        '',
        codeSample(n),
        '',
        '---',
        '',
      ].join('\n'),
    chars,
  );
}

/** A small seeded generator (mulberry32), so every run renders the same hostile text. */
function seeded(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function repeatTo(unit, chars) {
  return unit.repeat(Math.ceil(chars / unit.length)).slice(0, chars);
}

/**
 * Answers of exactly `chars` characters on one line, full of openers that no closer follows:
 * a mix of all of them, then each kind alone.
 */
export function hostileAnswers(chars) {
  const random = seeded(25);
  const tokens = ['*', '**', '_', ' _', '__', '[', '`', '``', '[a](', '(', '!', 'ab', '中文', ' ', ' ', 'x_y'];
  let mixed = '';
  while (mixed.length < chars) mixed += tokens[Math.floor(random() * tokens.length)];
  let backticks = '';
  for (let run = 1; backticks.length < chars; run += 1) backticks += `${'`'.repeat(run)} *a _b `;
  return [
    { name: 'mixed', text: mixed.slice(0, chars) },
    { name: 'brackets', text: repeatTo('[a ', chars) },
    { name: 'underscores', text: repeatTo(' _a', chars) },
    { name: 'parentheses', text: repeatTo('[a](b ', chars) },
    { name: 'backticks', text: backticks.slice(0, chars) },
  ];
}

/**
 * A big answer: a line of text over a table of `rows` rows of three columns, about 30
 * characters a row (30,000 rows make about 0.9 MB). A few cells hold inline marks.
 */
export function tableAnswer(rows) {
  const lines = ['下面是全部记录：', '', '| 编号 | 名称 | 数量 |', '|--:|:--|--:|'];
  for (let n = 1; n <= rows; n += 1) {
    const name = n % 100 === 0 ? `**item-${n}**` : `item-${n}`;
    lines.push(`| ${n} | ${name} | ${((n * 37) % 1000) / 10} |`);
  }
  return lines.join('\n');
}
