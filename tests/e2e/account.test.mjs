// The sign-in to the online service in the real app, against the stand-in service: the account
// screen opens the sign-in page in the "browser", which approves it and sends the program's own
// scheme back, and a second start delivers that deep link to the waiting page.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { standInBase, standInPort } from '../standin-service/address.mjs';
import { startStandIn } from '../standin-service/server.mjs';
import { installStandInBrowser } from './lib/browser.mjs';
import { sharedApp, until } from './lib/harness.mjs';

/** Clicks the button whose text or sidebar label is `label` once the page shows it. */
function pressButton(page, label) {
  return until(
    () =>
      page.evaluate((wanted) => {
        const found = Array.from(document.querySelectorAll('button')).find(
          (b) => b.textContent.trim() === wanted || b.querySelector('.side-item-label')?.textContent === wanted,
        );
        if (!found) return false;
        found.click();
        return true;
      }, label),
    { what: `the button ${label}` },
  );
}

const pageText = (page) => page.evaluate(() => document.body.innerText);

describe('signing in through the browser', () => {
  let standIn;
  let app;
  let browser;

  before(async () => {
    // The test build's pages call this fixed port; a port taken by another program fails here.
    standIn = await startStandIn({ port: standInPort });
    assert.equal(standIn.base, standInBase);
  });
  after(async () => {
    await standIn?.close();
  });
  sharedApp({
    prepare: ({ folders }) => {
      browser = installStandInBrowser(folders.dir);
      return { env: browser.env };
    },
    started: (s) => ({ app } = s),
  });

  it('loads a device session from the page across origins', async () => {
    const main = await app.page('main');
    // English, whatever the machine's language.
    await main.evaluate(() => localStorage.setItem('tavrin-lang', 'en'));
    await main.reload();
    await pressButton(main, 'Account');
    await until(
      async () => {
        const text = await pageText(main);
        if (text.includes('Cannot reach the server')) {
          throw new Error(`the toolbox was not built for the stand-in service: build it with TAVRIN_AI_SERVICE_BASE=${standInBase} (scripts/test does)`);
        }
        return text.includes('Sign in / Sign up');
      },
      { what: 'the signed-out account screen' },
    );
    // The engine asked the loopback service first, as a page of app://localhost, and read its answers.
    const preflights = standIn.requests.filter((request) => request.method === 'OPTIONS');
    assert.ok(preflights.length > 0, 'a CORS preflight');
    assert.deepEqual(new Set(standIn.requests.map((request) => request.origin)), new Set(['app://localhost']));
    assert.ok(standIn.routes().includes('POST /v1/auth/device'));
    assert.ok(standIn.routes().includes('GET /v1/me'));
  });

  it('signs in with the code on show once the browser approved and the deep link came back', async () => {
    const main = await app.page('main');
    await main.evaluate(() => {
      window.__callbacks = [];
      return window.__TAVRIN__.listen('tavrin://auth-callback', (event) => window.__callbacks.push(event.payload));
    });
    await pressButton(main, 'Sign in / Sign up');
    const shownCode = await until(() => main.evaluate(() => document.querySelector('.account-code')?.textContent), {
      what: 'the sign-in code',
    });
    const started = standIn.latestSignIn();
    assert.equal(shownCode, `${started.userCode.slice(0, 3)} ${started.userCode.slice(3)}`);

    // The browser opened the sign-in page, which approved the sign-in and sent it to tavrin://.
    const [visit] = await until(() => (browser.visits().length > 0 ? browser.visits() : null), { what: 'the browser visit' });
    assert.equal(visit.url, `${standInBase}/signin?state=${encodeURIComponent(started.state)}`);
    assert.equal(visit.status, 302);
    assert.equal(visit.location, `tavrin://auth-callback?state=${encodeURIComponent(started.state)}`);

    // The system hands the link to the program as a second start.
    assert.equal(await app.startAgain([visit.location]), 0);
    await until(async () => (await pageText(main)).includes('Sign out'), { what: 'the signed-in account' });
    assert.match(await pageText(main), /13800138000/);
    assert.deepEqual(await main.evaluate(() => window.__callbacks), [visit.location]);
    assert.equal(standIn.requestsOf('POST /v1/auth/exchange').length, 1);
    assert.match(await main.evaluate(() => localStorage.getItem('tavrin-ai-token')), /^usr_/);
  });

  it('signs out again', async () => {
    const main = await app.page('main');
    await pressButton(main, 'Sign out');
    await until(async () => (await pageText(main)).includes('Sign in / Sign up'), { what: 'the signed-out account' });
    assert.equal(standIn.requestsOf('POST /v1/auth/logout').length, 1);
    assert.match(await main.evaluate(() => localStorage.getItem('tavrin-ai-token')), /^dev_/);
  });
});
