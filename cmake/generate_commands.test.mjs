// The command manifest's generator: its checks, the page functions and native specs it writes,
// and the currency check the build runs.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { checkManifest, functionName, renderCppHeader, renderShellHeader, renderTypeScript } from './generate_commands.mjs';

const generator = fileURLToPath(new URL('./generate_commands.mjs', import.meta.url));

const sample = {
  types: { Probe: { doc: 'A probe.', fields: { name: 'string', seen: 'number[]', why: 'string | null' } } },
  commands: [
    { name: 'probe_file', args: { path: 'Text', language: 'OptText' }, result: 'Probe', run: 'call' },
    { name: 'list_all', result: 'Probe[] | null', run: 'task', pool: 'blocking' },
    { name: 'rename_some', args: { pairs: 'RenamePairs', limit: 'U64' }, result: 'null', run: 'call' },
    { name: 'list_since', args: { known: 'OptU64List' }, result: 'number[]', run: 'call' },
  ],
  shell: [{ name: 'window|is_maximized', result: 'boolean' }],
};

describe('checkManifest', () => {
  const cases = [
    ['an unknown result type', { commands: [{ name: 'a', result: 'Nope', run: 'call' }] }, /command a, result: unknown type Nope/],
    ['an unknown field type', { types: { R: { fields: { x: 'Thing[]' } } } }, /type R, field x: unknown type Thing/],
    ['an unknown argument kind', { commands: [{ name: 'a', args: { x: 'Int' }, result: 'null', run: 'call' }] }, /argument x has no argument kind Int/],
    ['a name twice', { commands: [{ name: 'a', result: 'null', run: 'call' }, { name: 'a', result: 'null', run: 'call' }] }, /command a: listed twice/],
    ['an unknown run kind', { commands: [{ name: 'a', result: 'null', run: 'later' }] }, /runs "later"/],
    ['the run kind that is no more', { commands: [{ name: 'a', result: 'null', run: 'inline' }] }, /runs "inline", not call or task/],
    ['a pool on a call', { commands: [{ name: 'a', result: 'null', run: 'call', pool: 'blocking' }] }, /only a task names a pool/],
    ['a command name in capitals', { commands: [{ name: 'Greet', result: 'null', run: 'call' }] }, /not a command name/],
    ['a shell operation without its family', { shell: [{ name: 'minimize', result: 'null' }] }, /not a shell operation name/],
    ['code in a type', { commands: [{ name: 'a', result: 'string; }', run: 'call' }] }, /is not a type expression/],
    ['a command that answers later', { commands: [{ name: 'a', result: 'null', run: 'later' }] }, /runs "later", not call or task/],
    ['a shell operation run as a task', { shell: [{ name: 'a|b', result: 'null', run: 'task' }] }, /command a\|b: runs "task", not call or later/],
    ['a shell operation named twice', { shell: [{ name: 'a|b', result: 'null' }, { name: 'a|b', result: 'null' }] }, /command a\|b: listed twice/],
  ];
  for (const [what, manifest, message] of cases) {
    test(`refuses ${what}`, () => assert.throws(() => checkManifest(manifest), message));
  }

  test('names every fault at once', () => {
    const manifest = { commands: [{ name: 'a', result: 'X', run: 'call' }, { name: 'b', result: 'Y', run: 'call' }] };
    assert.throws(() => checkManifest(manifest), (error) => /unknown type X/.test(error.message) && /unknown type Y/.test(error.message));
  });

  test('takes a sound manifest as it is', () => assert.equal(checkManifest(sample), sample));
});

test('page functions are named in camelCase across both separators', () => {
  assert.deepEqual(
    ['archive_extract', 'window|is_maximized', 'opener|open_url', 'save_export_base64'].map(functionName),
    ['archiveExtract', 'windowIsMaximized', 'openerOpenUrl', 'saveExportBase64'],
  );
});

describe('renderTypeScript', () => {
  const ts = renderTypeScript(sample);

  test('declares each record once with its fields', () => {
    assert.match(ts, /\/\*\* A probe\. \*\/\nexport interface Probe \{\n  name: string;\n  seen: number\[\];\n  why: string \| null;\n\}/);
    assert.equal(ts.match(/interface Probe/g).length, 1);
  });

  test('gives each command a typed function; optional arguments may be left out', () => {
    assert.match(ts, /export function listSince\(args\?: \{ known\?: readonly number\[\] \| null \}\): Promise<number\[\]>/);
    assert.match(
      ts,
      /export function probeFile\(args: \{ path: string; language\?: string \| null \}\): Promise<Probe> \{\n  return invokeCommand<Probe>\('probe_file', args\);\n\}/,
    );
    assert.match(ts, /export function listAll\(\): Promise<Probe\[\] \| null> \{\n  return invokeCommand<Probe\[\] \| null>\('list_all'\);\n\}/);
    assert.match(ts, /export function renameSome\(args: \{ pairs: readonly RenamePair\[\]; limit: number \}\): Promise<null>/);
    assert.match(ts, /export function windowIsMaximized\(\): Promise<boolean> \{\n  return invokeCommand<boolean>\('window\|is_maximized'\);/);
  });
});

test('renderShellHeader lists each shell operation by its C++ name, a call unless it answers later', () => {
  const header = renderShellHeader({
    shell: [
      { name: 'window|is_maximized', args: { label: 'OptText' }, result: 'boolean' },
      { name: 'event|emit', args: { event: 'OptText', payload: 'Any' }, result: 'null' },
      { name: 'opener|open_url', args: { url: 'Text' }, result: 'null', run: 'later' },
    ],
  });
  assert.match(header, /namespace tavrin::shell::manifest \{/);
  assert.match(header, /std::array<ArgSpec, 2> event_emit\{ArgSpec\{"event", ArgType::OptText\}, ArgSpec\{"payload", ArgType::Any\}\};/);
  assert.match(header, /inline constexpr Entry window_is_maximized\{"window\|is_maximized", RunKind::Call, TaskPool::Workers, args::window_is_maximized\};/);
  assert.match(header, /inline constexpr Entry opener_open_url\{"opener\|open_url", RunKind::Later, TaskPool::Workers, args::opener_open_url\};/);
  assert.match(header, /std::array<Entry, 3> kOperations\{\n    window_is_maximized,\n    event_emit,\n    opener_open_url,\n\};/);
});

test('an argument of any value may be left out and is typed unknown', () => {
  const ts = renderTypeScript({ shell: [{ name: 'event|emit', args: { event: 'OptText', payload: 'Any' }, result: 'null' }] });
  assert.match(ts, /export function eventEmit\(args\?: \{ event\?: string \| null; payload\?: unknown \}\): Promise<null>/);
});

test('renderCppHeader lists each command with its kind, pool and argument specs in order', () => {
  const header = renderCppHeader(sample);
  assert.match(header, /std::array<ArgSpec, 2> probe_file\{ArgSpec\{"path", ArgType::Text\}, ArgSpec\{"language", ArgType::OptText\}\};/);
  assert.match(header, /inline constexpr Entry probe_file\{"probe_file", RunKind::Call, TaskPool::Workers, args::probe_file\};/);
  assert.match(header, /inline constexpr Entry list_all\{"list_all", RunKind::Task, TaskPool::Blocking, std::span<const ArgSpec>\{\}\};/);
  assert.match(header, /inline constexpr Entry rename_some\{"rename_some", RunKind::Call, TaskPool::Workers, args::rename_some\};/);
  assert.match(header, /std::array<Entry, 4> kCommands\{\n    probe_file,\n    list_all,\n    rename_some,\n    list_since,\n\};/);
  // Shell operations are not program commands.
  assert.doesNotMatch(header, /window\|/);
});

describe('the command line', () => {
  const folder = mkdtempSync(join(tmpdir(), 'commands-gen-'));
  after(() => rmSync(folder, { recursive: true, force: true }));
  const manifest = join(folder, 'commands.json');
  writeFileSync(manifest, JSON.stringify(sample));
  const run = (...args) => spawnSync(process.execPath, [generator, manifest, ...args], { encoding: 'utf8' });

  test('writes each file, and the check passes on what it wrote', () => {
    const ts = join(folder, 'out', 'commands.ts');
    const header = join(folder, 'out', 'bridge', 'command_manifest.h');
    const shellHeader = join(folder, 'out', 'shell', 'operation_manifest.h');
    assert.equal(run('--ts', ts, '--cpp', header, '--shell-cpp', shellHeader).status, 0);
    assert.equal(readFileSync(ts, 'utf8'), renderTypeScript(sample));
    assert.equal(readFileSync(header, 'utf8'), renderCppHeader(sample));
    assert.equal(readFileSync(shellHeader, 'utf8'), renderShellHeader(sample));
    assert.equal(run('--check', ts).status, 0);
  });

  test('the check fails with how to regenerate when the file is stale or missing', () => {
    const stale = join(folder, 'stale.ts');
    writeFileSync(stale, renderTypeScript({ ...sample, commands: sample.commands.slice(1) }));
    for (const path of [stale, join(folder, 'missing.ts')]) {
      const result = run('--check', path);
      assert.equal(result.status, 1);
      assert.match(result.stderr, /is not what .* gives: regenerate it with/);
    }
  });

  test('an unsound manifest fails the run with its faults', () => {
    const bad = join(folder, 'bad.json');
    writeFileSync(bad, JSON.stringify({ commands: [{ name: 'a', result: 'Nope', run: 'call' }] }));
    const result = spawnSync(process.execPath, [generator, bad, '--ts', join(folder, 'never.ts')], { encoding: 'utf8' });
    assert.equal(result.status, 1);
    assert.match(result.stderr, /unknown type Nope/);
  });
});
