import { describe, expect, it } from 'vitest';
import { blockContextMenu } from './contextMenu';
import { mainStart, startItem } from '../frame/mainStart';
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

describe('mainStart', () => {
  it.each([
    { search: '', start: { screen: 'clipboard', tool: null } },
    { search: '?screen=settings', start: { screen: 'settings', tool: null } },
    { search: '?screen=clipboard', start: { screen: 'clipboard', tool: null } },
    { search: '?screen=nowhere', start: { screen: 'clipboard', tool: null } },
    { search: '?tool=json&screen=settings', start: { screen: 'tools', tool: 'json' } },
    { search: '?tool=nothing', start: { screen: 'tools', tool: null } },
    { search: '?tool=', start: { screen: 'tools', tool: null } },
  ])('$search opens $start', ({ search, start }) => {
    expect(mainStart(search)).toEqual(start);
  });
});

describe('startItem', () => {
  it.each([
    { search: '?item=3', place: 3 },
    { search: '?item=0', place: null },
    { search: '?item=-1', place: null },
    { search: '?item=1.5', place: null },
    { search: '?item=x', place: null },
    { search: '?item=', place: null },
    { search: '', place: null },
  ])('$search names place $place', ({ search, place }) => {
    expect(startItem(search)).toBe(place);
  });
});
