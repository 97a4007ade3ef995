import { describe, expect, it } from 'vitest';
import { blockContextMenu } from './contextMenu';
import { pageForHash } from './route';

describe('pageForHash', () => {
  it.each([
    ['#ball', 'ball'],
    ['#quick', 'quick'],
    ['#ring', 'ring'],
    ['', 'main'],
    ['#Ball', 'main'],
    ['#ring/x', 'main'],
  ])('%s shows the %s page', (hash, page) => {
    expect(pageForHash(hash)).toBe(page);
  });
});

describe('the context-menu rule', () => {
  document.body.innerHTML = `
    <input id="input"><textarea id="area"></textarea><select id="select"></select>
    <div contenteditable="true"><b id="inEditable">x</b></div>
    <div contenteditable=""><i id="inBareEditable">x</i></div>
    <div contenteditable="false"><i id="notEditable">x</i></div>
    <p id="plain">x</p>`;

  it.each([
    ['input', false],
    ['area', false],
    ['select', false],
    ['inEditable', false],
    ['inBareEditable', false],
    ['notEditable', true],
    ['plain', true],
  ])('over #%s cancels the menu: %s', (id, cancelled) => {
    const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    const target = document.getElementById(id);
    if (!target) throw new Error(id);
    target.addEventListener('contextmenu', blockContextMenu, { once: true });
    target.dispatchEvent(event);
    expect(event.defaultPrevented).toBe(cancelled);
  });
});
