#!/usr/bin/env node
// Builds the page bindings and the native argument specs from the one command manifest
// (src/app/commands.json): a command is added there and nowhere else.
//
//   node generate_commands.mjs <manifest> --ts <out.ts> --cpp <out.h> --shell-cpp <out.h>
//                                                                        write them
//   node generate_commands.mjs <manifest> --check <committed.ts>          fail when it differs
import { readFileSync, writeFileSync, mkdirSync, renameSync } from 'node:fs';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

// The argument kinds of bridge/args.h and how a page passes each.
export const argTypes = {
  Text: { ts: 'string', optional: false },
  OptText: { ts: 'string | null', optional: true },
  Number: { ts: 'number', optional: false },
  I32: { ts: 'number', optional: false },
  U64: { ts: 'number', optional: false },
  Bool: { ts: 'boolean', optional: false },
  TextList: { ts: 'readonly string[]', optional: false },
  RenamePairs: { ts: 'readonly RenamePair[]', optional: false },
  OptU64List: { ts: 'readonly number[] | null', optional: true },
  Any: { ts: 'unknown', optional: true },
};

// A call runs in place on the event-loop thread; a task on the task runtime. A shell operation
// may instead answer later, once what it started has ended.
const runKinds = { call: 'Call', task: 'Task', later: 'Later' };
const commandRuns = ['call', 'task'];
const shellRuns = ['call', 'later'];
const pools = { workers: 'Workers', blocking: 'Blocking' };
// Names a type expression may use besides the manifest's records.
const builtinTypeNames = new Set(['string', 'number', 'boolean', 'null', 'RenamePair']);
const identifier = /[A-Za-z_][A-Za-z0-9_]*/g;
const typeExpression = /^[A-Za-z0-9_ |()[\]]+$/;

/** Throws with every fault of the manifest at once; answers it unchanged when it is sound. */
export function checkManifest(manifest) {
  const faults = [];
  const types = manifest.types ?? {};
  const checkType = (where, expression) => {
    if (typeof expression !== 'string' || !typeExpression.test(expression)) {
      faults.push(`${where}: the type ${JSON.stringify(expression)} is not a type expression`);
      return;
    }
    for (const name of expression.match(identifier) ?? []) {
      if (!builtinTypeNames.has(name) && !Object.hasOwn(types, name)) faults.push(`${where}: unknown type ${name}`);
    }
  };
  for (const [name, record] of Object.entries(types)) {
    if (!/^[A-Z][A-Za-z0-9]*$/.test(name)) faults.push(`type ${name}: a record's name is written in PascalCase`);
    for (const [field, type] of Object.entries(record.fields ?? {})) checkType(`type ${name}, field ${field}`, type);
  }
  const seen = new Set();
  const checkEntry = (entry, shell) => {
    const where = `command ${entry.name}`;
    if (typeof entry.name !== 'string' || entry.name === '') {
      faults.push(`a command without a name: ${JSON.stringify(entry)}`);
      return;
    }
    if (seen.has(entry.name)) faults.push(`${where}: listed twice`);
    seen.add(entry.name);
    const pattern = shell ? /^[a-z]+\|[a-z_]+$/ : /^[a-z][a-z0-9_]*$/;
    if (!pattern.test(entry.name)) faults.push(`${where}: not a ${shell ? 'shell operation' : 'command'} name`);
    for (const [key, type] of Object.entries(entry.args ?? {})) {
      if (!Object.hasOwn(argTypes, type)) faults.push(`${where}: argument ${key} has no argument kind ${type}`);
    }
    checkType(`${where}, result`, entry.result);
    // A shell operation that names no run kind is a call.
    const runs = shell ? shellRuns : commandRuns;
    if (!runs.includes(entry.run ?? (shell ? 'call' : undefined))) faults.push(`${where}: runs "${entry.run}", not ${runs.join(' or ')}`);
    if (entry.pool !== undefined && (!Object.hasOwn(pools, entry.pool) || entry.run !== 'task')) {
      faults.push(`${where}: only a task names a pool (workers or blocking)`);
    }
  };
  for (const entry of manifest.commands ?? []) checkEntry(entry, false);
  for (const entry of manifest.shell ?? []) checkEntry(entry, true);
  if (faults.length) throw new Error(`the command manifest is not sound:\n  ${faults.join('\n  ')}`);
  return manifest;
}

/** The page function's name: `archive_extract` -> archiveExtract, `window|is_maximized` -> windowIsMaximized. */
export function functionName(command) {
  return command.replace(/[|_]([a-z0-9])/g, (_, letter) => letter.toUpperCase());
}

function argsType(args) {
  const fields = Object.entries(args).map(([key, type]) => {
    const { ts, optional } = argTypes[type];
    return `${key}${optional ? '?' : ''}: ${ts}`;
  });
  return `{ ${fields.join('; ')} }`;
}

function renderFunction(entry) {
  const name = functionName(entry.name);
  const args = entry.args ?? {};
  const result = entry.result;
  // Arguments that may all be left out make the argument object optional too.
  const allOptional = Object.values(args).every((type) => argTypes[type].optional);
  const params = Object.keys(args).length ? `args${allOptional ? '?' : ''}: ${argsType(args)}` : '';
  const call = Object.keys(args).length ? `'${entry.name}', args` : `'${entry.name}'`;
  return [
    `export function ${name}(${params}): Promise<${result}> {`,
    `  return invokeCommand<${result}>(${call});`,
    '}',
  ].join('\n');
}

function renderRecord(name, record) {
  const lines = [];
  if (record.doc) lines.push(`/** ${record.doc} */`);
  lines.push(`export interface ${name} {`);
  for (const [field, type] of Object.entries(record.fields)) lines.push(`  ${field}: ${type};`);
  lines.push('}');
  return lines.join('\n');
}

/** The pages' typed command functions. */
export function renderTypeScript(manifest) {
  const parts = [
    '// Generated from src/app/commands.json by cmake/generate_commands.mjs: edit the manifest, not this file.',
    "import { invokeCommand } from './bridge';",
    '',
    '/** One pair of a batch rename: a {from, to} record or a [from, to] pair. */',
    'export type RenamePair = { from: string; to: string } | readonly [string, string];',
  ];
  for (const [name, record] of Object.entries(manifest.types ?? {})) parts.push('', renderRecord(name, record));
  for (const entry of [...(manifest.commands ?? []), ...(manifest.shell ?? [])]) parts.push('', renderFunction(entry));
  return `${parts.join('\n')}\n`;
}

function cppString(text) {
  return JSON.stringify(text);
}

const generatedNote = '// Generated from src/app/commands.json by cmake/generate_commands.mjs: edit the manifest, not this file.';

// The C++ name of an entry: `window|is_maximized` -> window_is_maximized.
function cppName(entry) {
  return entry.name.replace('|', '_');
}

// Each entry's argument specs and its Entry, then the array `arrayName` of them all.
function renderEntries(entries, arrayName) {
  const lines = ['namespace args {'];
  for (const entry of entries) {
    const args = Object.entries(entry.args ?? {});
    if (!args.length) continue;
    const specs = args.map(([key, type]) => `ArgSpec{${cppString(key)}, ArgType::${type}}`).join(', ');
    lines.push(`inline constexpr std::array<ArgSpec, ${args.length}> ${cppName(entry)}{${specs}};`);
  }
  lines.push('}  // namespace args', '');
  for (const entry of entries) {
    const kind = `RunKind::${runKinds[entry.run ?? 'call']}`;
    const pool = `TaskPool::${pools[entry.pool ?? 'workers']}`;
    const args = Object.keys(entry.args ?? {}).length ? `args::${cppName(entry)}` : 'std::span<const ArgSpec>{}';
    lines.push(`inline constexpr Entry ${cppName(entry)}{${cppString(entry.name)}, ${kind}, ${pool}, ${args}};`);
  }
  lines.push('', `inline constexpr std::array<Entry, ${entries.length}> ${arrayName}{`);
  for (const entry of entries) lines.push(`    ${cppName(entry)},`);
  lines.push('};');
  return lines;
}

/** The native argument specs, run kinds and pools of the program's commands. */
export function renderCppHeader(manifest) {
  const lines = [
    '#pragma once',
    generatedNote,
    '#include <array>',
    '#include <span>',
    '#include <string>',
    '#include <string_view>',
    '#include <utility>',
    '',
    '#include "bridge/command.h"',
    '',
    'namespace tavrin::bridge::manifest {',
    '',
    '// A command as the manifest declares it; its owner supplies the body.',
    'struct Entry {',
    '  std::string_view name;',
    '  RunKind kind;',
    '  TaskPool pool;',
    '  std::span<const ArgSpec> args;',
    '};',
    '',
    ...renderEntries(manifest.commands ?? [], 'kCommands'),
    '',
    '// The table entry of the declared command, run by its owner\'s body.',
    'inline CommandSpec command(const Entry& entry, Body body) {',
    '  return CommandSpec{std::string(entry.name), entry.kind, {entry.args.begin(), entry.args.end()}, std::move(body), entry.pool};',
    '}',
    '',
    '// The same for a command that answers later.',
    'inline CommandSpec command(const Entry& entry, LaterBody later) {',
    '  return CommandSpec{std::string(entry.name), entry.kind, {entry.args.begin(), entry.args.end()}, {}, entry.pool, std::move(later)};',
    '}',
    '',
    '}  // namespace tavrin::bridge::manifest',
    '',
  ];
  return lines.join('\n');
}

/** The native argument specs and run kinds of the shell's own operations. */
export function renderShellHeader(manifest) {
  const lines = [
    '#pragma once',
    generatedNote,
    '#include <array>',
    '#include <span>',
    '',
    '#include "bridge/command_manifest.h"',
    '',
    'namespace tavrin::shell::manifest {',
    '',
    'using bridge::ArgSpec;',
    'using bridge::ArgType;',
    'using bridge::RunKind;',
    'using bridge::TaskPool;',
    'using bridge::manifest::Entry;',
    '',
    ...renderEntries(manifest.shell ?? [], 'kOperations'),
    '',
    '}  // namespace tavrin::shell::manifest',
    '',
  ];
  return lines.join('\n');
}

function writeWhole(path, text) {
  mkdirSync(dirname(path), { recursive: true });
  const temporary = `${path}.tmp-${process.pid}`;
  writeFileSync(temporary, text);
  renameSync(temporary, path);
}

function main(argv) {
  const [manifestPath, ...rest] = argv;
  const option = (flag) => {
    const at = rest.indexOf(flag);
    return at >= 0 ? rest[at + 1] : undefined;
  };
  if (!manifestPath) {
    throw new Error('usage: generate_commands.mjs <manifest> [--ts out.ts] [--cpp out.h] [--shell-cpp out.h] [--check committed.ts]');
  }
  const manifest = checkManifest(JSON.parse(readFileSync(manifestPath, 'utf8')));
  const ts = renderTypeScript(manifest);
  const checked = option('--check');
  if (checked) {
    let committed = '';
    try {
      committed = readFileSync(checked, 'utf8');
    } catch {
      // A missing file differs like any other.
    }
    if (committed !== ts) {
      console.error(
        `${checked} is not what ${manifestPath} gives: regenerate it with\n` +
          `  node cmake/generate_commands.mjs ${manifestPath} --ts ${checked}\nand commit the result.`,
      );
      return 1;
    }
    return 0;
  }
  if (option('--ts')) writeWhole(option('--ts'), ts);
  if (option('--cpp')) writeWhole(option('--cpp'), renderCppHeader(manifest));
  if (option('--shell-cpp')) writeWhole(option('--shell-cpp'), renderShellHeader(manifest));
  return 0;
}

if (process.argv[1] && fileURLToPath(import.meta.url) === process.argv[1]) {
  try {
    process.exitCode = main(process.argv.slice(2));
  } catch (error) {
    console.error(error instanceof Error ? error.message : String(error));
    process.exitCode = 1;
  }
}
