import { describe, expect, it } from 'vitest';
import { mainStart, startItem } from './mainStart';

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
