// The AI assistant's chat screen in the real app, against the stand-in service: the screen sends
// the user to the account screen to sign in, then runs a request, shows the answer rendered from
// Markdown, keeps a big answer scrolled far away as a block of its height, and a link in the
// answer goes to the system opener.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { standInBase, standInPort } from '../standin-service/address.mjs';
import { startStandIn, textAnswer, toolCallsAnswer } from '../standin-service/server.mjs';
import { artifactsDir, sharedApp, until } from './lib/harness.mjs';
import { installStandInOpener } from './lib/opener.mjs';
import { installStandInEngine } from './lib/engine.mjs';

/** Clicks the button whose text or sidebar label is `label` once the page shows it. */
function pressButton(page, label) {
  return until(
    () =>
      page.evaluate((wanted) => {
        const found = Array.from(document.querySelectorAll('button')).find(
          (b) => b.textContent.trim() === wanted || b.querySelector('.side-item-label')?.textContent === wanted,
        );
        if (!found || found.disabled) return false;
        found.click();
        return true;
      }, label),
    { what: `the button ${label}` },
  );
}

const pageText = (page) => page.evaluate(() => document.body.innerText);

describe('the chat screen', () => {
  let standIn;
  let display;
  let app;
  let opener;
  let main;

  before(async () => {
    standIn = await startStandIn({ port: standInPort });
    assert.equal(standIn.base, standInBase);
  });
  after(async () => {
    await standIn?.close();
  });
  sharedApp({
    prepare: ({ folders }) => {
      opener = installStandInOpener(folders.dir);
      return { env: { ...opener.env, TAVRIN_VORL_DIR: installStandInEngine(folders.dir) } };
    },
    started: (s) => ({ display, app } = s),
  });

  before(async () => {
    main = await app.page('main');
    // English, whatever the machine's language.
    await main.evaluate(() => localStorage.setItem('tavrin-lang', 'en'));
    await main.reload();
  });

  it('sends a signed-out user to the account screen and takes the signed-in one back', async () => {
    await pressButton(main, 'AI Assistant');
    await until(async () => (await pageText(main)).includes('AI needs a signed-in account'), { what: 'the sign-in prompt' });
    await pressButton(main, 'Sign in');
    await pressButton(main, 'Sign in / Sign up');
    // The browser opens the sign-in page; the service approves it and the page's poll sees it.
    const started = await until(() => (opener.opened().some((url) => url.includes('/signin?state=')) ? standIn.latestSignIn() : null), {
      what: 'the sign-in page at the opener',
    });
    standIn.approve(started.state, '13800138000');
    await until(async () => (await pageText(main)).includes('Sign out'), { what: 'the signed-in account', timeout: 20000 });

    await pressButton(main, 'AI Assistant');
    await main.waitForSelector('.chat-composer .chat-field', { timeout: 15000 });
    await until(
      () =>
        main.evaluate(() => {
          const box = document.querySelector('.chat-computer input');
          return box?.checked === true && !box.disabled && box.parentElement.textContent === 'Computer control';
        }),
      { what: 'computer control on' },
    );

    // The reasoning tier's card opens under its button and closes on Escape.
    await main.click('.chat-effort-button');
    await main.waitForSelector('.tier-card [role="slider"]', { timeout: 10000 });
    await main.focus('.tier-card [role="slider"]');
    await main.keyboard.press('ArrowRight');
    await until(() => main.evaluate(() => document.querySelector('.chat-effort-button')?.textContent === 'High'), { what: 'the high tier' });
    await until(
      () =>
        main.evaluate(() => {
          const track = document.querySelector('.tier-track').getBoundingClientRect();
          const thumb = document.querySelector('.tier-thumb').getBoundingClientRect();
          return Math.abs(thumb.left + thumb.width / 2 - (track.left + track.width / 2)) < 1;
        }),
      { what: 'the thumb in the middle of the track' },
    );
    display.screenshot(path.join(artifactsDir, 'chat-effort-card.png'));
    await main.keyboard.press('Escape');
    await until(() => main.evaluate(() => document.querySelector('.tier-card') === null), { what: 'the closed card' });
    await main.click('.chat-effort-button');
    await main.waitForSelector('.tier-reset', { timeout: 10000 });
    await main.click('.tier-reset');
    await until(() => main.evaluate(() => localStorage.getItem('tavrin-ai-effort') === 'low'), { what: 'the stored tier' });
    await main.keyboard.press('Escape');
  });

  it('shows the rendered answer, and its link goes to the system opener', async () => {
    const link = `${standInBase}/guide?topic=editor`;
    standIn.scriptChat(
      textAnswer(
        [
          'Opened **a text editor** and wrote the task down.',
          '',
          `- Details in [the guide](${link})`,
          '- Saved as `today.txt`',
          '',
          '| step | result |',
          '|:--|--:|',
          '| open | done |',
        ].join('\n'),
      ),
    );
    await pressButton(main, "Open a text editor and write down today's first task");
    await main.focus('.chat-field');
    await main.keyboard.press('Enter');

    await main.waitForSelector('.msg.assistant .md a', { timeout: 15000 });
    const answer = await main.evaluate(() => {
      const md = document.querySelector('.msg.assistant .md');
      return {
        strong: md.querySelector('strong')?.textContent,
        link: [md.querySelector('a')?.textContent, md.querySelector('a')?.getAttribute('href')],
        code: md.querySelector('code')?.textContent,
        cells: Array.from(md.querySelectorAll('td'), (cell) => [cell.textContent, cell.style.textAlign]),
        user: document.querySelector('.msg.user')?.textContent,
        copy: document.querySelector('.msg.assistant .chat-copy')?.textContent,
      };
    });
    assert.deepEqual(answer, {
      strong: 'a text editor',
      link: ['the guide', link],
      code: 'today.txt',
      cells: [
        ['open', 'left'],
        ['done', 'right'],
      ],
      user: "Open a text editor and write down today's first task",
      copy: 'Copy',
    });
    assert.equal(standIn.chats.length, 1);
    const [request] = standIn.chats;
    assert.deepEqual(request.messages.at(-1), { role: 'user', content: "Open a text editor and write down today's first task" });
    assert.equal(request.tools.length, 9);
    await until(() => main.evaluate(() => document.querySelector('.chat-send')?.textContent === 'Send' && !document.querySelector('.chat-running')), {
      what: 'the idle screen',
    });
    display.screenshot(path.join(artifactsDir, 'chat-answer.png'));

    await main.click('.msg.assistant .md a');
    await until(() => opener.opened().includes(link), { what: 'the link at the opener' });
    // The page stayed where it was.
    assert.ok((await main.evaluate(() => location.href)).startsWith('app://'));
  });

  it('runs a tool step through the engine and shows its details', async () => {
    await pressButton(main, 'Clear');
    standIn.scriptChat(toolCallsAnswer([['computer_run', { script: 'window Text Editor\nfocus' }]]), textAnswer('Both steps ran.'));
    await main.focus('.chat-field');
    await main.keyboard.type('Focus the text editor');
    await main.keyboard.press('Enter');
    await until(() => main.evaluate(() => document.querySelector('.msg.assistant .md')?.textContent === 'Both steps ran.'), { what: 'the final answer' });
    const step = await main.evaluate(() => {
      const details = document.querySelector('.msg.step');
      details.open = true;
      return { summary: details.querySelector('summary').textContent, body: details.querySelector('pre').textContent, className: details.className };
    });
    assert.equal(step.summary, 'computer_runDone');
    assert.equal(step.className, 'msg step');
    assert.match(step.body, /^\{"ok":false,"raw":"\[run\]\\n\[--flow\]/);
    assert.equal(standIn.chats.length, 3);
    display.screenshot(path.join(artifactsDir, 'chat-step.png'));
  });

  it('keeps a big answer scrolled far away as a block of its height and shows it again when scrolled back', async () => {
    await pressButton(main, 'Clear');
    const table = (tag) => ['| name | n |', '|:--|--:|', ...Array.from({ length: 4000 }, (_, n) => `| ${tag}-${n} | ${n} |`)].join('\n');
    standIn.scriptChat(textAnswer(table('first')), textAnswer(table('second')));
    const answers = () =>
      main.evaluate(() =>
        Array.from(document.querySelectorAll('.msg.assistant'), (answer) => ({
          first: answer.querySelector('.md-table td')?.textContent ?? null,
          height: answer.querySelector('.msg-far')?.getBoundingClientRect().height,
          kept: answer.querySelector('.msg-far')?.style.height ?? null,
        })),
      );
    const idle = () => main.evaluate(() => document.querySelector('.chat-send')?.textContent === 'Send' && !document.querySelector('.chat-running'));
    const ask = async (text) => {
      await until(idle, { what: 'the idle screen' });
      await main.focus('.chat-field');
      await main.keyboard.type(text);
      await main.keyboard.press('Enter');
    };

    await ask('List the first records');
    const shown = await until(async () => {
      const now = await answers();
      return now.length === 1 && now[0].first === 'first-0' && (await idle()) ? now[0] : null;
    }, { what: 'the first table' });
    await ask('List the next records');
    await until(async () => {
      const [first, second] = await answers();
      // Its place keeps the height it had, to the precision the style's figure holds.
      return second?.first === 'second-0' && first.first === null && first.kept !== '' && Math.abs(first.height - shown.height) < 1;
    }, { what: 'the second table below the first kept as a block of its height' });

    await main.evaluate(() => {
      document.querySelector('.chat-log').scrollTop = 0;
    });
    await until(async () => {
      const [first, second] = await answers();
      return first.first === 'first-0' && second.first === null;
    }, { what: 'the first table back, the second one kept as a block' });
  });
});
